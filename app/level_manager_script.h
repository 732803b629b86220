#pragma once

#include <string>
#include <vector>

#include "app/game_manager_script.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace quabon {

class GridUIScript;
class OnlineGridUIScript;
struct CustomGird;

// A component of each play scene that hands a launched level to the board: the board's object is
// child 1 of "GridCanvas". The live instance is the one of the scene now loaded.
class LevelManagerScript : public engine::Behaviour {
public:
    static inline engine::Ref<LevelManagerScript> Instance;

    engine::Ref<GridUIScript> Grid;
    engine::Ref<OnlineGridUIScript> OnlineGrid;
    engine::Ref<engine::GameObject> Container;
    std::vector<GameManagerScript::Word> GridWords;

    void Awake() override;

    void LoadCareerLevel(int ID);
    void LoadDailyChallengeLevel(int ID);
    void LoadCustomLevel(const CustomGird& grid);
    void LoadOnlineLevel(int length, int width, const std::string& chars, const std::string& words);

private:
    bool FindContainer();
};

}  // namespace quabon
