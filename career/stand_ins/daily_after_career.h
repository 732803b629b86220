#pragma once

#include "app/game_manager_script.h"

namespace quabon {

// Smallest form of the mode manager's switch to daily play after a career level (it comes with the
// meteor shower and the daily aliens): the game is in daily mode from here on.
struct DailyAfterCareerStandIn {
    static void PlayDailyAfterCareer() {
        if (auto gm = GameManagerScript::Instance) gm->SetMode(GameMode::DailyChallenge);
    }
};

}  // namespace quabon
