#pragma once

#include <functional>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {

inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float TweenAdd(float a, float b) { return a + b; }
inline Vector2 TweenAdd(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 TweenAdd(Vector3 a, Vector3 b) { return a + b; }
inline Color TweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// A tween that moves one property from a start value to an end value through a setter. The start is
// read with the getter when the tween starts (after its delay), unless it was given.
class PropertyTween : public Tween {
public:
    bool relative = false;  // the end value is an offset from the start
};

template <typename T>
class ValueTweener final : public PropertyTween {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T from{};
    T to{};
    bool has_from = false;
    double seconds = 0;
    // Chooses the real end from the start and the asked end (rotations take the short way round).
    std::function<T(const T& from, const T& to)> resolve_to;

    double duration() const override { return seconds; }

protected:
    void Startup() override {
        if (!has_from && getter) from = getter();
        if (relative) to = TweenAdd(from, to);
        if (resolve_to) to = resolve_to(from, to);
    }
    void Evaluate(double position, int loop, bool) override {
        if (!setter || !TargetAlive()) return;
        float t = seconds > 0 ? Mathf::Clamp01(static_cast<float>(position / seconds)) : 1.f;
        if (loop_type == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
        float e = engine::Evaluate(ease, t);
        if (loop_type == LoopType::Incremental) e += static_cast<float>(loop);
        setter(TweenLerp(from, to, e));
    }
};

}  // namespace engine
