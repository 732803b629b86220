/*
 * Gives each kind of level a short label with its LevelID; the call is virtual, so a base
 * reference still yields the label of the actual kind.
 */
#include "crossword/level_record.h"

namespace quabon::crossword {

std::string LevelsController::ToString() const { return "Level: " + std::to_string(LevelID); }

std::string CareerLevelController::ToString() const { return "Career Level: " + std::to_string(LevelID); }

std::string DailyChallengLevelController::ToString() const {
    return "Daily Challenge Level: " + std::to_string(LevelID);
}

std::string OnlineLevelController::ToString() const { return "Online Level: " + std::to_string(LevelID); }

}  // namespace quabon::crossword
