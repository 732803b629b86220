#pragma once

#include <functional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_target.h"

namespace engine {

class Object;
class Transform;

enum class RotateMode {
    Fast,           // to the angle the short way round
    FastBeyond360,  // through the literal difference (full turns included)
    LocalAxisAdd,   // by the given angle
};

// Making and controlling tweens. Transform tweens have the transform as their target and stop,
// silently, when it is destroyed; the generic tweens take the object whose property they move as
// `bound` (may be null) and have it as target. The default ease is OutQuad (sequences: Linear).
class Tweens {
public:
    // Position (world, local, anchored; whole or one axis).
    static TweenHandle Move(Transform* t, Vector3 to, float seconds);
    static TweenHandle MoveX(Transform* t, float to, float seconds);
    static TweenHandle MoveY(Transform* t, float to, float seconds);
    static TweenHandle LocalMove(Transform* t, Vector3 to, float seconds);
    static TweenHandle LocalMoveX(Transform* t, float to, float seconds);
    static TweenHandle LocalMoveY(Transform* t, float to, float seconds);
    static TweenHandle AnchorPos(Transform* t, Vector2 to, float seconds);
    static TweenHandle AnchorPosX(Transform* t, float to, float seconds);
    static TweenHandle AnchorPosY(Transform* t, float to, float seconds);
    static TweenHandle SizeDelta(Transform* t, Vector2 to, float seconds);
    // Scale (uniform, vector, one axis).
    static TweenHandle Scale(Transform* t, float to, float seconds);
    static TweenHandle Scale(Transform* t, Vector3 to, float seconds);
    static TweenHandle ScaleX(Transform* t, float to, float seconds);
    static TweenHandle ScaleY(Transform* t, float to, float seconds);
    // Rotation about z, in degrees.
    static TweenHandle Rotate(Transform* t, float z, float seconds, RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform* t, float z, float seconds, RotateMode mode = RotateMode::Fast);
    // A 2D Catmull-Rom path from the current position through the points, at constant speed.
    static TweenHandle Path(Transform* t, std::vector<Vector3> points, float seconds, bool local = false);
    // Shakes around the current value and returns to it; `vibrato` shakes a second, `randomness`
    // in degrees (0..180), the strength fading to 0 when fade_out.
    static TweenHandle ShakePosition(Transform* t, float seconds, Vector3 strength, int vibrato = 10,
                                     float randomness = 90, bool fade_out = true);
    static TweenHandle ShakeScale(Transform* t, float seconds, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fade_out = true);
    static TweenHandle ShakeRotation(Transform* t, float seconds, float strength, int vibrato = 10,
                                     float randomness = 90, bool fade_out = true);

    // Any value through a setter: from the getter's value at the start to `to`.
    static TweenHandle Float(const Object* bound, std::function<float()> getter, std::function<void(float)> setter,
                             float to, float seconds);
    // From a given start value.
    static TweenHandle FloatFromTo(const Object* bound, float from, float to, float seconds,
                                   std::function<void(float)> setter);
    static TweenHandle Vector2To(const Object* bound, std::function<Vector2()> getter,
                                 std::function<void(Vector2)> setter, Vector2 to, float seconds);
    static TweenHandle Vector3To(const Object* bound, std::function<Vector3()> getter,
                                 std::function<void(Vector3)> setter, Vector3 to, float seconds);
    static TweenHandle ColorTo(const Object* bound, std::function<Color()> getter, std::function<void(Color)> setter,
                               Color to, float seconds);
    // Only the alpha of a colour property.
    static TweenHandle AlphaTo(const Object* bound, std::function<Color()> getter, std::function<void(Color)> setter,
                               float to, float seconds);

    // A callback after a delay (game time, or unscaled with SetUpdate(true)).
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback);
    static engine::Sequence Sequence();

    // Control. Each returns how many tweens it affected. Completion fires OnComplete; killing without
    // it fires only OnKill.
    static int Kill(const TweenTarget& target, bool complete = false);
    static int KillById(const TweenId& id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const TweenTarget& target);
    static bool IsTweening(const TweenTarget& target);
    static int TotalPlaying();
};

}  // namespace engine
