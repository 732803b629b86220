#pragma once

#include "career/career_reward_popups_builder.h"
#include "crossword/board_builder.h"

namespace quabon {

// The whole play screen of "InGame": the board with its shell, and the career reward popups handed
// to the level-complete dispatch and the back key.
struct InGameScreen {
    InGameBoardObjects board;
    CareerRewardPopups popups;
};

InGameScreen BuildInGameScreen();

}  // namespace quabon
