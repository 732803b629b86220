#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quabon::crossword {

// One revealed cell of a level's saved progress.
struct SavedSquare {
    int row = 0;
    int cell = 0;
    std::string letter;
};

// One entry "row-cell-letter" of a saved progress string (entries end with ","). Nothing when a
// field is missing or empty or a row or cell is not an integer from 1; fields past the third are
// ignored.
std::optional<SavedSquare> ParseSavedSquare(std::string_view entry);

}  // namespace quabon::crossword
