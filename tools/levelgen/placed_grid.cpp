/*
 * Keeps a growing crossword as letters, direction bits and bounds over a cell array. Crossings and
 * FitsIsolated test a position without changing anything; Place writes without testing, so the
 * caller must check the spot first. Normalized then gives the words shifted to start at column 0,
 * row 0.
 */
#include "tools/levelgen/placed_grid.h"

#include <algorithm>

namespace quabon::levelgen {

PlacedGrid::PlacedGrid() = default;

int PlacedGrid::Crossings(const std::string& word, bool across, int x, int y) const {
    const int dx = across ? 1 : 0;
    const int dy = across ? 0 : 1;
    const int length = static_cast<int>(word.size());
    const int bit = across ? 1 : 2;
    // The cells just before and after must be free, or the word would run on: cat before an s
    // would read cats.
    if (!Inside(x - dx, y - dy) || !Inside(x + length * dx, y + length * dy)) return -1;
    if (!Empty(x - dx, y - dy) || !Empty(x + length * dx, y + length * dy)) return -1;
    int crossings = 0;
    for (int i = 0; i < length; ++i) {
        const int cx = x + i * dx;
        const int cy = y + i * dy;
        char c = cells_[cy][cx];
        if (c != 0) {
            // A set bit means a word of this direction already covers the cell.
            if (c != word[i] || (dirs_[cy][cx] & bit) != 0) return -1;
            ++crossings;
        } else if (!Empty(cx + dy, cy + dx) || !Empty(cx - dy, cy - dx)) {
            // A new letter with a neighbour at its side would form an unlisted word.
            return -1;
        }
    }
    if (!empty() && crossings == 0) return -1;
    // A word lying wholly on existing letters would add nothing to the grid.
    if (crossings == length) return -1;
    return crossings;
}

bool PlacedGrid::FitsIsolated(const std::string& word, bool across, int x, int y) const {
    const int dx = across ? 1 : 0;
    const int dy = across ? 0 : 1;
    for (int i = 0; i < static_cast<int>(word.size()); ++i) {
        const int cx = x + i * dx;
        const int cy = y + i * dy;
        // These two corners being inside means all four side neighbours are too.
        if (!Inside(cx - 1, cy - 1) || !Inside(cx + 1, cy + 1)) return false;
        if (!Empty(cx, cy) || !Empty(cx + 1, cy) || !Empty(cx - 1, cy) || !Empty(cx, cy + 1) || !Empty(cx, cy - 1)) {
            return false;
        }
    }
    return true;
}

void PlacedGrid::Place(const std::string& word, bool across, int x, int y) {
    const int dx = across ? 1 : 0;
    const int dy = across ? 0 : 1;
    const int length = static_cast<int>(word.size());
    // Bounds start from the first word, not from the array's corner.
    if (placements_.empty()) {
        min_x_ = max_x_ = x;
        min_y_ = max_y_ = y;
    }
    for (int i = 0; i < length; ++i) {
        const int cx = x + i * dx;
        const int cy = y + i * dy;
        // A crossed cell is already in by_letter_, so it is not added twice.
        if (cells_[cy][cx] == 0) {
            cells_[cy][cx] = word[i];
            by_letter_[word[i] - 'a'].push_back({cx, cy});
        }
        dirs_[cy][cx] |= across ? 1 : 2;
    }
    min_x_ = std::min(min_x_, x);
    min_y_ = std::min(min_y_, y);
    max_x_ = std::max(max_x_, x + (length - 1) * dx);
    max_y_ = std::max(max_y_, y + (length - 1) * dy);
    placements_.push_back({word, across, x, y});
}

std::vector<Placement> PlacedGrid::Normalized() const {
    std::vector<Placement> moved = placements_;
    for (Placement& p : moved) {
        p.x -= min_x_;
        p.y -= min_y_;
    }
    return moved;
}

}  // namespace quabon::levelgen
