#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/placed_grid.h"

namespace quabon::levelgen {

// What one crossword must look like.
struct PlacerRequest {
    std::vector<std::string> words;  // candidate words, the bonus word included
    std::string first_word;          // placed first when not empty
    int entries = 0;                 // placed words, the bonus word included
    int across = -1;                 // across entries (bonus included); -1 leaves it free
    bool bonus = false;              // last entry isolated from the crossword
    int min_cols = 1, max_cols = 13;
    int min_rows = 1, max_rows = 12;
    int aim_cols = 9, aim_rows = 9;  // the size the placer steers toward
    int max_start_col = 1000, max_start_row = 1000;
    std::function<bool(int cols, int rows)> accept_size;  // further rule on the final size
    int attempts = 60;
    int pool_size = 40;  // candidate words tried per attempt
};

// The placements (top-left letter at 0, 0; bonus last), or nothing when no
// attempt met every rule. The same request and seed always give the same grid.
std::optional<std::vector<Placement>> PlaceCrossword(const PlacerRequest& request, uint64_t seed);

}  // namespace quabon::levelgen
