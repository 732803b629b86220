#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "crossword/custom_gird.h"
#include "platform/common/result.h"

namespace quabon {

// The largest answer the builder takes from the level generator: a grid that fits a board is a few
// hundred bytes, so anything near this is not a grid.
inline constexpr std::size_t kMaxCustomGirdBytes = 64 * 1024;

// Reads a level-generator answer: a JSON object whose keys are the record's field names (other keys
// ignored, a missing key leaves its default). A body that is not a JSON object, or a member of the
// wrong type, is an error.
platform::Result<CustomGird> ReadCustomGird(std::string_view body);

// What keeps a read answer from being shown on a board: a wheel that is not 2 to 8 letters a-z, or
// words that do not fit the grid (the checks the catalogues pass). Empty when it can be played.
std::string CustomGirdPlayError(const CustomGird& grid);

}  // namespace quabon
