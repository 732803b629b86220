#pragma once

#include <vector>

#include "crossword/level_record.h"
#include "tools/levelgen/level_builder.h"
#include "tools/levelgen/level_plan.h"
#include "tools/levelgen/word_lists.h"

namespace quabon::levelgen {

struct Catalogues {
    std::vector<crossword::CareerLevelController> career;
    std::vector<crossword::DailyChallengLevelController> daily;
    std::vector<crossword::OnlineLevelController> online;
};

crossword::CareerLevelController ToCareerRecord(const GeneratedLevel& level);
crossword::DailyChallengLevelController ToDailyRecord(const GeneratedLevel& level);
crossword::OnlineLevelController ToOnlineRecord(const GeneratedLevel& level);

// Builds every planned level on `threads` threads. Each level has its own seed,
// so the result is the same for any thread count. Throws std::runtime_error
// listing every level that could not be built.
Catalogues GenerateCatalogues(const CataloguePlans& plans, const WordLists& lists, int threads);

}  // namespace quabon::levelgen
