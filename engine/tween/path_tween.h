#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/tween/value_tweener.h"

namespace engine {

class Transform;

// Moves a transform along a Catmull-Rom curve from its position at the start through the points,
// at constant speed along the curve.
class PathTween final : public PropertyTween {
public:
    Transform* transform = nullptr;
    std::vector<Vector3> points;
    bool local = false;
    double seconds = 0;

    double duration() const override { return seconds; }
    // The point at fraction u (0..1) of the curve's length; exposed for tests.
    Vector3 PointAt(float u) const;

protected:
    void Startup() override;
    void Evaluate(double position, int loop, bool callbacks) override;

private:
    Vector3 Segment(std::size_t i, float t) const;
    std::vector<Vector3> nodes_;   // start plus the points
    std::vector<float> lengths_;   // cumulative length at each sample
    static constexpr int kSamples = 16;
};

}  // namespace engine
