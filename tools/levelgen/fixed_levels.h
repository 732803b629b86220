#pragma once

#include <string>
#include <vector>

#include "crossword/level_record.h"

namespace quabon::levelgen {

// Records that every catalogue must hold exactly as they are.
const std::vector<crossword::CareerLevelController>& FixedCareerLevels();
const std::vector<crossword::DailyChallengLevelController>& FixedDailyLevels();
const std::vector<crossword::OnlineLevelController>& FixedOnlineLevels();

// Wheels fixed for levels whose words are generated.
struct FixedWheel {
    int id;
    const char* wheel;
};
const std::vector<FixedWheel>& FixedDailyWheels();
const std::vector<FixedWheel>& FixedOnlineWheels();

}  // namespace quabon::levelgen
