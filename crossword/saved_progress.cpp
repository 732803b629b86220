#include "crossword/saved_progress.h"

#include <vector>

#include "crossword/grid_word_list.h"

namespace quabon::crossword {

std::optional<SavedSquare> ParseSavedSquare(std::string_view entry) {
    // Empty fields are kept, so a malformed entry shows as one.
    std::vector<std::string_view> fields(1, entry.substr(0, 0));
    std::size_t start = 0;
    for (std::size_t i = 0; i <= entry.size(); ++i) {
        if (i == entry.size() || entry[i] == '-') {
            fields.back() = entry.substr(start, i - start);
            if (i < entry.size()) fields.emplace_back();
            start = i + 1;
        }
    }
    if (fields.size() < 3 || fields[0].empty() || fields[1].empty() || fields[2].empty()) return std::nullopt;
    std::optional<int> row = ParseLevelInt(fields[0]);
    std::optional<int> cell = ParseLevelInt(fields[1]);
    // Rows and cells count from 1, as their object names do.
    if (!row || !cell || *row < 1 || *cell < 1) return std::nullopt;
    return SavedSquare{*row, *cell, std::string(fields[2])};
}

}  // namespace quabon::crossword
