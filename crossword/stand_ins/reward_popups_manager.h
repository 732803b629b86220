#pragma once

#include "engine/core.h"

namespace quabon {

// Smallest form of the level-complete dispatch until the reward popups land: after the pause the
// popup would open, it records which one it is.
class Reward_Popups_Manager : public engine::Behaviour {
public:
    // 1 a replay, 2 an ordinary career level, 3 a tenth level, 4 a planet's last, 5 the last level,
    // 6 a daily level; written by whoever launches a level.
    static inline int Popup_Index = 0;

    int shownPopup = 0;  // the Popup_Index shown, 0 while none

    void Level_Complete() { Invoke("ShowLevelCompletePopup", 1.5f); }
    void ShowLevelCompletePopup() { shownPopup = Popup_Index; }

protected:
    void RegisterOperations(engine::OperationTable& table) override { ENGINE_OPERATION(table, ShowLevelCompletePopup); }
};

}  // namespace quabon
