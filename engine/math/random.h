#pragma once

#include <cstdint>

namespace engine {

// The engine's random numbers, as the original engine's Random: one seedable stream, so tests and
// automated play can fix the seed.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // Integer in [min, max_exclusive); min when the range is empty.
    static int Range(int min, int max_exclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float value();
};

}  // namespace engine
