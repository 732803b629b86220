#pragma once

#include <string>
#include <vector>

#include "crossword/level_record.h"

namespace quabon::crossword {

// Catalogue files in the form the readers take: a header row of field names,
// then one row per record in the order given.
std::string WriteCareerCatalogue(const std::vector<CareerLevelController>& levels);
std::string WriteDailyCatalogue(const std::vector<DailyChallengLevelController>& levels);
std::string WriteOnlineCatalogue(const std::vector<OnlineLevelController>& levels);

}  // namespace quabon::crossword
