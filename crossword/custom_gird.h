#pragma once

#include <string>
#include <vector>

#include "crossword/grid_word_list.h"

namespace quabon {

// A generated level as the level-generator service sends it.
struct CustomGird {
    std::string levelCharacters;
    int wordCount = 0;
    int gridWidth = 0;
    int gridHeight = 0;
    std::vector<crossword::GridWord> gridWords;
};

}  // namespace quabon
