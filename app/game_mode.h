#pragma once

#include <cstdint>

namespace quabon {

// The mode of the level being launched or played.
enum class GameMode : std::int32_t {
    Career = 0,
    DailyChallenge = 1,
    Online = 2,
    CustomBuilt = 3,
};

}  // namespace quabon
