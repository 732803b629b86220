#pragma once

#include <array>
#include <string>
#include <vector>

namespace quabon::levelgen {

struct Placement {
    std::string word;
    bool across = true;
    int x = 0;  // column of the first letter
    int y = 0;  // row of the first letter

    bool operator==(const Placement&) const = default;
};

// A crossword under construction on a fixed board large enough for any level.
// Words follow the usual crossword rule: a letter touches another only where
// two words cross, so no stray letter runs appear.
class PlacedGrid {
public:
    static constexpr int kSize = 48;
    static constexpr int kOrigin = kSize / 2;

    PlacedGrid();

    // Crossings the word would make, or -1 when it cannot go there. The first
    // word may go anywhere; every later one must cross at least one letter.
    int Crossings(const std::string& word, bool across, int x, int y) const;

    // True when the word fits with no shared cell and no neighbour across an edge.
    bool FitsIsolated(const std::string& word, bool across, int x, int y) const;

    void Place(const std::string& word, bool across, int x, int y);

    bool empty() const { return placements_.empty(); }
    int min_x() const { return min_x_; }
    int max_x() const { return max_x_; }
    int min_y() const { return min_y_; }
    int max_y() const { return max_y_; }
    int width() const { return empty() ? 0 : max_x_ - min_x_ + 1; }
    int height() const { return empty() ? 0 : max_y_ - min_y_ + 1; }
    char At(int x, int y) const { return Inside(x, y) ? cells_[y][x] : 0; }
    const std::vector<Placement>& placements() const { return placements_; }
    // Filled cells holding `letter`, as (x, y).
    const std::vector<std::pair<int, int>>& CellsWith(char letter) const { return by_letter_[letter - 'a']; }
    // Bit 1 across, bit 2 down.
    int DirectionsAt(int x, int y) const { return Inside(x, y) ? dirs_[y][x] : 0; }

    // Placements moved so the top-left letter sits at column 0, row 0.
    std::vector<Placement> Normalized() const;

private:
    static bool Inside(int x, int y) { return x >= 1 && y >= 1 && x < kSize - 1 && y < kSize - 1; }
    bool Empty(int x, int y) const { return !Inside(x, y) || cells_[y][x] == 0; }

    std::array<std::array<char, kSize>, kSize> cells_{};
    std::array<std::array<unsigned char, kSize>, kSize> dirs_{};
    std::array<std::vector<std::pair<int, int>>, 26> by_letter_;
    std::vector<Placement> placements_;
    int min_x_ = 0, max_x_ = 0, min_y_ = 0, max_y_ = 0;
};

}  // namespace quabon::levelgen
