#pragma once

#include <string>

#include "tools/levelgen/level_plan.h"
#include "tools/levelgen/word_lists.h"

namespace quabon::levelgen {

// One level's fields in catalogue form, whatever its table.
struct GeneratedLevel {
    Table table = Table::Career;
    int id = 0;
    int planet = 0;
    std::string wheel;
    std::string extra_words;
    std::string bonus_word;
    std::string grid_words;
    int width = 0;
    int length = 0;
};

// Builds the level its plan describes, trying the plan's wheels in order.
// Depends only on the plan and the word lists, so levels can be built in any
// order or in parallel. Throws std::runtime_error naming the level when no
// wheel gives a grid that meets the plan.
GeneratedLevel BuildLevel(const LevelPlan& plan, const WordLists& lists);

}  // namespace quabon::levelgen
