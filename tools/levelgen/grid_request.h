#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crossword/grid_word_list.h"
#include "tools/levelgen/word_lists.h"

namespace quabon::levelgen {

// A generated level in the form the level-generator service answers with.
struct GeneratedGrid {
    std::string levelCharacters;
    int wordCount = 0;
    int gridWidth = 0;
    int gridHeight = 0;
    std::vector<crossword::GridWord> gridWords;
};

// A connected crossword of `word_count` words spelled from `letters` (lower
// case a-z, 3 to 8 of them). Nothing when the letters are invalid or do not
// spell enough words to fit; the same arguments always give the same grid.
std::optional<GeneratedGrid> GenerateGrid(const WordLists& lists, const std::string& letters, int word_count,
                                          uint64_t seed);

}  // namespace quabon::levelgen
