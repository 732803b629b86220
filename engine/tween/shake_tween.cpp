/*
 * Shakes a value through random offsets chosen up front. Startup reads the origin and builds the
 * list of targets; Evaluate blends between neighbouring targets by time and writes origin plus
 * offset through the setter, so a given position gives the same result until the end.
 */
#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"

namespace engine {

void ShakeTween::Startup() {
    origin_ = getter ? getter() : Vector3{};
    // A vibrato of 10 over 0.5 s gives 5 targets: 4 random and the closing zero.
    int n = std::max(2, static_cast<int>(std::lround(vibrato * seconds)));
    offsets_.clear();
    float angle = Random::Range(0.f, 360.f);
    for (int i = 0; i < n - 1; ++i) {
        float fade = fade_out ? 1.f - static_cast<float>(i) / static_cast<float>(n) : 1.f;
        // The half turn throws each offset to roughly the opposite side of the last.
        angle += 180.f + Random::Range(-randomness, randomness);
        float r = angle * Mathf::Deg2Rad;
        offsets_.push_back({std::cos(r) * strength.x * fade, std::sin(r) * strength.y * fade,
                            (i % 2 ? -1.f : 1.f) * strength.z * fade});
    }
    offsets_.push_back({});
}

void ShakeTween::Evaluate(double position, int, bool) {
    if (!setter || !TargetAlive() || offsets_.empty()) return;
    float t = seconds > 0 ? Mathf::Clamp01(static_cast<float>(position / seconds)) : 1.f;
    // With 5 targets, t = 0.5 gives x = 2.5, halfway from offsets_[1] to offsets_[2].
    float x = t * static_cast<float>(offsets_.size());
    std::size_t i = std::min(static_cast<std::size_t>(x), offsets_.size() - 1);
    float frac = std::clamp(x - static_cast<float>(i), 0.f, 1.f);
    Vector3 from = i == 0 ? Vector3{} : offsets_[i - 1];
    Vector3 to = offsets_[i];
    setter(t >= 1 ? origin_ : origin_ + TweenLerp(from, to, frac));
}

}  // namespace engine
