/*
 * Draws random numbers from one shared generator, which advances with each draw and is not locked.
 */
#include "engine/math/random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& generator() {
    // The fixed seed makes runs repeat the same sequence until InitState is called.
    static std::mt19937 g(12345u);
    return g;
}
}  // namespace

void Random::InitState(std::uint32_t seed) { generator().seed(seed); }

int Random::Range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max_exclusive - 1)(generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(generator());
}

float Random::value() { return Range(0.f, 1.f); }

}  // namespace engine
