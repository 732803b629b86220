#pragma once

#include "crossword/board_builder.h"
#include "engine/core.h"

// The play screen's parts that BuildInGameBoard puts together, one file each.
namespace quabon {

class Reward_Popups_Manager;

// A custom level's timer top bar (hidden until the mode shows it) and its result popup.
void BuildCustomModeObjects(InGameBoardObjects& o, engine::Transform* canvas, engine::Transform* top_bar);
// The top bar's menu button and the settings menu that slides in from the left.
void BuildInGameShell(InGameBoardObjects& o, engine::Transform* canvas, engine::Transform* top_bar);
// The dispatch's objects: the dark layer, the holder the career popups go under, the daily popup
// and the daily-status panel of the career popups.
void BuildRewardPopupObjects(InGameBoardObjects& o, engine::Transform* canvas);

}  // namespace quabon
