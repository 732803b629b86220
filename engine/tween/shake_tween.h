#pragma once

#include <functional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/tween/value_tweener.h"

namespace engine {

// Shakes a value around where it was at the start and comes back to it: a run of random offsets,
// `vibrato` a second, each turned from the last by up to `randomness` degrees, fading when asked.
class ShakeTween final : public PropertyTween {
public:
    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
    Vector3 strength;
    int vibrato = 10;
    float randomness = 90;
    bool fade_out = true;
    double seconds = 0;

    double duration() const override { return seconds; }

protected:
    void Startup() override;
    void Evaluate(double position, int loop, bool callbacks) override;

private:
    Vector3 origin_;
    std::vector<Vector3> offsets_;  // the targets, ending at zero
};

}  // namespace engine
