#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/levelgen/grid_request.h"
#include "tools/levelgen/word_lists.h"

namespace quabon::server {

inline constexpr const char* kSelfChallengeMode = "self-challenge";

struct LevelRequest {
    std::string game_mode;
    std::string characters;  // lower case a-z, in the order typed
    int word_count = 0;
};

struct WordCountRange {
    int min = 0;
    int max = 0;
};

// The word counts the custom builder asks for with that many letters; nothing outside 5..8 letters.
std::optional<WordCountRange> WordCountsFor(int letters);

// Why the request cannot be served, or empty when it can.
std::string LevelRequestProblem(const LevelRequest& request);

// A grid of the requested words when the letters allow it, else of as many as fit; nothing when the
// letters spell no word at all. The request must have passed LevelRequestProblem.
std::optional<levelgen::GeneratedGrid> BuildLevel(const levelgen::WordLists& lists, const LevelRequest& request,
                                                  uint64_t seed);

}  // namespace quabon::server
