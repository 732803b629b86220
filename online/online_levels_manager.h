#pragma once

#include <deque>
#include <string>
#include <vector>

#include "crossword/level_record.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace quabon {

using crossword::OnlineLevelController;

// Holder of the online level catalogue, on the game manager's object.
class OnlineLevelsManager : public engine::Behaviour {
public:
    // The first live instance; one whose object has been destroyed reads as null.
    static inline engine::Ref<OnlineLevelsManager> Instance;

    // In the order added. A deque, so records handed out by reference stay put.
    std::deque<OnlineLevelController> Levels;

    // Appends one level (it does not play it). Columns come before rows.
    void PlayOnlineLevel(int levelID, std::string levelCharacters, std::string gridWords, int gridWidth,
                         int gridLength);

    // The first level with that id, or null.
    const OnlineLevelController* GetOnlineLevelByID(int levelID) const;

    // The levels whose wheel, trimmed of surrounding blanks, has exactly `letters` letters, in order.
    std::vector<const OnlineLevelController*> LevelsWithWheel(int letters) const;
    // One of those, drawn uniformly (engine::Random); null when there is none. The level just played
    // may come again.
    const OnlineLevelController* DrawLevelWithWheel(int letters) const;

    void Awake() override;
};

}  // namespace quabon
