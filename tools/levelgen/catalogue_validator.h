#pragma once

#include <string>
#include <vector>

#include "crossword/level_record.h"

namespace quabon::levelgen {

// Each returns one line per problem found, naming the level ("career level 17:
// ...") or the figure ("career planet 2: ..."); an empty list means valid.
std::vector<std::string> ValidateCareer(const std::vector<crossword::CareerLevelController>& levels);
std::vector<std::string> ValidateDaily(const std::vector<crossword::DailyChallengLevelController>& levels);
std::vector<std::string> ValidateOnline(const std::vector<crossword::OnlineLevelController>& levels);

// No level, in any table, repeats another level's wheel and grid.
std::vector<std::string> ValidateDistinct(const std::vector<crossword::CareerLevelController>& career,
                                          const std::vector<crossword::DailyChallengLevelController>& daily,
                                          const std::vector<crossword::OnlineLevelController>& online);

// Reads career.tsv, daily.tsv and online.tsv from `dir` and runs every check.
std::vector<std::string> ValidateCatalogueFiles(const std::string& dir);

}  // namespace quabon::levelgen
