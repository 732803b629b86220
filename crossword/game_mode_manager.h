#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/ui/text.h"

namespace quabon {

class Alien;
class Grid_Button;
class GridUIScript;
class TutorialScript;

// Picks the play screen's top bar for the mode, and in daily levels places the aliens on hidden
// cells, one at a time, counting those collected.
class Game_Mode_Manager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Xp_Bar, Alien_Count_Bar, CoinsTopBar, TimerTopBar;
    engine::Ref<ui::Text> AliensCountText;
    engine::PrefabRef AlienOb;
    engine::Ref<engine::Transform> Alien_Spwan_Point;
    std::vector<engine::Ref<Grid_Button>> Visible_Button;
    engine::Ref<GridUIScript> Grid_Drawer;
    engine::Ref<TutorialScript> Tutorial;
    int aliensCount = 0;
    int index = 0;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlayDailyAfterCareer();
    void Set_List();
    void Instantiate_Set_Ailen_Target(bool status);
    void UpdateAliensCount();

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    void Unsubscribe();
    engine::Ref<Alien> alien_on_grid_;  // the alien placed last, until it is destroyed
};

}  // namespace quabon
