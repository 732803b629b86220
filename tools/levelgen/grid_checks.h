#pragma once

#include <string>
#include <vector>

#include "crossword/grid_word_list.h"

namespace quabon::levelgen {

// What one level's grid word list holds, and every rule it breaks.
struct GridFacts {
    std::vector<std::string> problems;
    std::vector<crossword::Word> words;
    int across = 0;
    int down = 0;
    int shortest = 0;
    int longest = 0;
    int max_start_col = 0;
    int max_start_row = 0;
};

struct GridRules {
    std::string wheel;
    int width = 0;
    int length = 0;
    bool isolated_last = false;  // the last entry is a bonus word kept apart
};

// Checks the rules every built-in grid keeps: entries well formed with
// direction 0 or 1, lower-case words spellable from the wheel, no word twice,
// crossings that agree, no two words of one direction sharing a cell, one
// connected crossword, the size exactly 1 + the largest column and row reached,
// and (when asked) an isolated last entry. Also that every cell can be revealed.
GridFacts CheckGrid(const std::string& grid_words, const GridRules& rules);

bool IsLowerWord(const std::string& word);

}  // namespace quabon::levelgen
