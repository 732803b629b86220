/*
 * Turns requests to move, scale, rotate or shake something into tween objects held by the current
 * engine's tween manager, and gives the caller a handle to each. Most methods supply one lambda
 * that reads a property and one that writes it; these pass through OnTransform and Value into a
 * ValueTweener, while shakes and paths fill in tween types of their own. A value tween reads its
 * start value when it starts, not when it is made, so flags may still be set on it just after it
 * is registered. The control methods at the end pass straight to the same manager.
 */
#include "engine/tween/tweens.h"

#include "engine/engine.h"
#include "engine/math/mathf.h"
#include "engine/transform.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/sequence_tween.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tweener.h"

namespace engine {

namespace {

// Looked up afresh on each call, so a tween joins the engine that is current at that moment, and a
// later Kill searches the one current then.
TweenManager& manager() { return Engine::Current().tweens(); }

// Binds a tween to its object and hands it to the manager. The id and target are filled in before
// Add, so the manager never receives a tween that is still to be bound. With a null object both
// fields keep their defaults.
template <typename T>
TweenHandle Register(std::shared_ptr<T> tween, const Object* bound) {
    if (bound) {
        tween->bound = bound->id();
        tween->target = TweenTarget(bound);
    }
    std::shared_ptr<Tween> base = tween;
    manager().Add(base);
    return TweenHandle(base);
}

// Builds the tween that reads through getter once at its start and writes through setter at each
// step. Going from 10 to 20 in 2 seconds with a linear ease, position 0.5 gives t = 0.25 and the
// setter receives 12.5.
template <typename T>
TweenHandle Value(const Object* bound, std::function<T()> getter, std::function<void(const T&)> setter, T to,
                  float seconds) {
    auto t = std::make_shared<ValueTweener<T>>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->to = to;
    // A negative duration becomes 0, which ValueTweener treats as already at t = 1, so the first
    // step writes the end value without dividing by zero.
    t->seconds = std::max(0.f, seconds);
    return Register(std::move(t), bound);
}

// A transform property, reached through the transform's handle so a destroyed transform is never touched.
template <typename T, typename Get, typename Set>
TweenHandle OnTransform(Transform* tr, Get get, Set set, T to, float seconds) {
    // A null transform yields an empty handle and registers nothing, so the one-line methods below
    // need no check of their own.
    if (!tr) return {};
    Ref<Transform> ref(tr);
    return Value<T>(tr, [ref, get] { return get(*ref.get()); },
                    [ref, set](const T& v) {
                        if (Transform* t = ref.get()) set(*t, v);
                    },
                    to, seconds);
}

// Makes an ordinary float tween of the angle, then adjusts it by mode. FastBeyond360 needs no
// adjustment: plain interpolation from 0 to 720 already makes two full turns.
TweenHandle Rotation(Transform* tr, float z, float seconds, RotateMode mode, bool local) {
    auto handle = OnTransform<float>(
        tr, [local](Transform& t) { return local ? t.localRotationZ() : t.rotationZ(); },
        [local](Transform& t, float v) { local ? t.SetLocalRotationZ(v) : t.SetRotationZ(v); }, z, seconds);
    // The handle knows only the base Tween, so the concrete type is recovered to reach its fields.
    // They must be set before the tween starts, because Startup uses them to work out the final
    // end value. An empty handle from a null transform skips the block.
    if (auto t = std::dynamic_pointer_cast<ValueTweener<float>>(handle.lock())) {
        // The end is rebuilt from the start angle plus the shortest difference: from 350 to 10 the
        // difference is 20, so the tween runs to 370 instead of turning back through 340 degrees.
        // With LocalAxisAdd the angle is an offset instead, so 90 from a start of 30 ends at 120.
        if (mode == RotateMode::Fast)
            t->resolve_to = [](const float& from, const float& to) { return from + Mathf::DeltaAngle(from, to); };
        else if (mode == RotateMode::LocalAxisAdd)
            t->relative = true;
    }
    return handle;
}

// Common core of the three shakes; get and set decide which property is shaken. It does not pass
// through OnTransform, so it repeats the null test and the handle check before each write.
TweenHandle Shake(Transform* tr, float seconds, Vector3 strength, int vibrato, float randomness, bool fade_out,
                  std::function<Vector3(Transform&)> get, std::function<void(Transform&, Vector3)> set) {
    if (!tr) return {};
    Ref<Transform> ref(tr);
    auto t = std::make_shared<ShakeTween>();
    t->getter = [ref, get] { return get(*ref.get()); };
    t->setter = [ref, set](const Vector3& v) {
        if (Transform* x = ref.get()) set(*x, v);
    };
    t->strength = strength;
    t->vibrato = vibrato;
    t->randomness = randomness;
    t->fade_out = fade_out;
    t->seconds = std::max(0.f, seconds);
    // Replaces the default OutQuad, so a shake advances evenly over its duration.
    t->ease = Ease::Linear;
    return Register(std::move(t), tr);
}

}  // namespace

TweenHandle Tweens::Move(Transform* t, Vector3 to, float s) {
    return OnTransform<Vector3>(t, [](Transform& x) { return x.position(); },
                                [](Transform& x, Vector3 v) { x.SetPosition(v); }, to, s);
}
// The setter reads the whole position again at each step and replaces just x. A MoveY running at
// the same time, or other code changing y or z, is therefore not overwritten. The other
// single-axis methods work the same way.
TweenHandle Tweens::MoveX(Transform* t, float to, float s) {
    return OnTransform<float>(t, [](Transform& x) { return x.position().x; },
                              [](Transform& x, float v) { auto p = x.position(); p.x = v; x.SetPosition(p); }, to, s);
}
TweenHandle Tweens::MoveY(Transform* t, float to, float s) {
    return OnTransform<float>(t, [](Transform& x) { return x.position().y; },
                              [](Transform& x, float v) { auto p = x.position(); p.y = v; x.SetPosition(p); }, to, s);
}
// Works in the parent's space, so the object still follows a parent that moves during the tween.
TweenHandle Tweens::LocalMove(Transform* t, Vector3 to, float s) {
    return OnTransform<Vector3>(t, [](Transform& x) { return x.localPosition(); },
                                [](Transform& x, Vector3 v) { x.SetLocalPosition(v); }, to, s);
}
TweenHandle Tweens::LocalMoveX(Transform* t, float to, float s) {
    return OnTransform<float>(
        t, [](Transform& x) { return x.localPosition().x; },
        [](Transform& x, float v) { auto p = x.localPosition(); p.x = v; x.SetLocalPosition(p); }, to, s);
}
TweenHandle Tweens::LocalMoveY(Transform* t, float to, float s) {
    return OnTransform<float>(
        t, [](Transform& x) { return x.localPosition().y; },
        [](Transform& x, float v) { auto p = x.localPosition(); p.y = v; x.SetLocalPosition(p); }, to, s);
}
TweenHandle Tweens::AnchorPos(Transform* t, Vector2 to, float s) {
    return OnTransform<Vector2>(t, [](Transform& x) { return x.anchoredPosition(); },
                                [](Transform& x, Vector2 v) { x.SetAnchoredPosition(v); }, to, s);
}
// Goes through the anchored position, not the local one, so the target value is relative to the
// anchors.
TweenHandle Tweens::AnchorPosX(Transform* t, float to, float s) {
    return OnTransform<float>(
        t, [](Transform& x) { return x.anchoredPosition().x; },
        [](Transform& x, float v) { auto p = x.anchoredPosition(); p.x = v; x.SetAnchoredPosition(p); }, to, s);
}
TweenHandle Tweens::AnchorPosY(Transform* t, float to, float s) {
    return OnTransform<float>(
        t, [](Transform& x) { return x.anchoredPosition().y; },
        [](Transform& x, float v) { auto p = x.anchoredPosition(); p.y = v; x.SetAnchoredPosition(p); }, to, s);
}
TweenHandle Tweens::SizeDelta(Transform* t, Vector2 to, float s) {
    return OnTransform<Vector2>(t, [](Transform& x) { return x.sizeDelta(); },
                                [](Transform& x, Vector2 v) { x.SetSizeDelta(v); }, to, s);
}
// Each axis runs from its own start to the common value, so uneven scales even out: (1, 2, 1)
// going to 3 is at (2, 2.5, 2) when the eased progress is one half.
TweenHandle Tweens::Scale(Transform* t, float to, float s) { return Scale(t, Vector3{to, to, to}, s); }
TweenHandle Tweens::Scale(Transform* t, Vector3 to, float s) {
    return OnTransform<Vector3>(t, [](Transform& x) { return x.localScale(); },
                                [](Transform& x, Vector3 v) { x.SetLocalScale(v); }, to, s);
}
TweenHandle Tweens::ScaleX(Transform* t, float to, float s) {
    return OnTransform<float>(t, [](Transform& x) { return x.localScale().x; },
                              [](Transform& x, float v) { auto p = x.localScale(); p.x = v; x.SetLocalScale(p); }, to, s);
}
TweenHandle Tweens::ScaleY(Transform* t, float to, float s) {
    return OnTransform<float>(t, [](Transform& x) { return x.localScale().y; },
                              [](Transform& x, float v) { auto p = x.localScale(); p.y = v; x.SetLocalScale(p); }, to, s);
}
// The last argument picks the space: false reads and writes the world angle, true the local one.
// Both ends must use the same space, or the first step would jump under a rotated parent.
TweenHandle Tweens::Rotate(Transform* t, float z, float s, RotateMode mode) { return Rotation(t, z, s, mode, false); }
TweenHandle Tweens::LocalRotate(Transform* t, float z, float s, RotateMode mode) { return Rotation(t, z, s, mode, true); }

// Fills a PathTween directly, since a path has a list of points instead of a single end value. The
// points are taken by value and moved in, so the caller's list need not outlive the call.
TweenHandle Tweens::Path(Transform* t, std::vector<Vector3> points, float seconds, bool local) {
    if (!t) return {};
    auto p = std::make_shared<PathTween>();
    p->transform = t;
    p->points = std::move(points);
    p->local = local;
    p->seconds = std::max(0.f, seconds);
    return Register(std::move(p), t);
}

// Shakes the local position, so a parent that moves meanwhile carries the shake along with it.
TweenHandle Tweens::ShakePosition(Transform* t, float s, Vector3 strength, int vibrato, float randomness, bool fade) {
    return Shake(t, s, strength, vibrato, randomness, fade, [](Transform& x) { return x.localPosition(); },
                 [](Transform& x, Vector3 v) { x.SetLocalPosition(v); });
}
TweenHandle Tweens::ShakeScale(Transform* t, float s, Vector3 strength, int vibrato, float randomness, bool fade) {
    return Shake(t, s, strength, vibrato, randomness, fade, [](Transform& x) { return x.localScale(); },
                 [](Transform& x, Vector3 v) { x.SetLocalScale(v); });
}
// ShakeTween works on vectors, so the angle travels in z with no strength on x and y, and the
// setter takes z back out.
TweenHandle Tweens::ShakeRotation(Transform* t, float s, float strength, int vibrato, float randomness, bool fade) {
    return Shake(t, s, Vector3{0, 0, strength}, vibrato, randomness, fade,
                 [](Transform& x) { return Vector3{0, 0, x.localRotationZ()}; },
                 [](Transform& x, Vector3 v) { x.SetLocalRotationZ(v.z); });
}

// The getter may be empty, in which case the start stays at 0. The setter must be callable: the
// lambda around it is never empty, so ValueTweener's test for a missing setter cannot catch it.
TweenHandle Tweens::Float(const Object* bound, std::function<float()> getter, std::function<void(float)> setter,
                          float to, float seconds) {
    return Value<float>(bound, std::move(getter), [setter = std::move(setter)](const float& v) { setter(v); }, to,
                        seconds);
}

TweenHandle Tweens::FloatFromTo(const Object* bound, float from, float to, float seconds,
                                std::function<void(float)> setter) {
    // There is no getter, since the start is given. It is stored after registration, which works
    // because Startup reads it when the tween starts; has_from tells Startup to keep it.
    auto handle = Value<float>(bound, nullptr, [setter = std::move(setter)](const float& v) { setter(v); }, to, seconds);
    if (auto t = std::dynamic_pointer_cast<ValueTweener<float>>(handle.lock())) {
        t->from = from;
        t->has_from = true;
    }
    return handle;
}

TweenHandle Tweens::Vector2To(const Object* bound, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                              Vector2 to, float seconds) {
    return Value<Vector2>(bound, std::move(getter), [setter = std::move(setter)](const Vector2& v) { setter(v); }, to,
                          seconds);
}

TweenHandle Tweens::Vector3To(const Object* bound, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                              Vector3 to, float seconds) {
    return Value<Vector3>(bound, std::move(getter), [setter = std::move(setter)](const Vector3& v) { setter(v); }, to,
                          seconds);
}

// Interpolates all four channels, alpha included, so colour changes made elsewhere during the
// tween are overwritten; AlphaTo avoids that.
TweenHandle Tweens::ColorTo(const Object* bound, std::function<Color()> getter, std::function<void(Color)> setter,
                            Color to, float seconds) {
    return Value<Color>(bound, std::move(getter), [setter = std::move(setter)](const Color& v) { setter(v); }, to,
                        seconds);
}

TweenHandle Tweens::AlphaTo(const Object* bound, std::function<Color()> getter, std::function<void(Color)> setter,
                            float to, float seconds) {
    // Only the alpha moves; the colour channels are read at each step so a colour change meanwhile stays.
    auto get = getter;
    // The tween itself is a float. The getter serves twice, for the starting alpha and for the
    // current colour at each write, so what it captures must stay valid for the whole tween.
    return Value<float>(bound, [getter] { return getter().a; },
                        [get, setter = std::move(setter)](const float& a) { setter(get().WithAlpha(a)); }, to, seconds);
}

// An empty tween used as a timer: the wait is its delay, its own length is 0, and with no setter
// its evaluation writes nothing. No object is bound, so the callback must itself cope with objects
// destroyed during the wait.
TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    auto t = std::make_shared<ValueTweener<float>>();
    t->seconds = 0;
    t->delay = std::max(0.f, seconds);
    t->on_complete = std::move(callback);
    return Register(std::move(t), nullptr);
}

// The sequence is registered while still empty and without a target; the caller fills it through
// the returned object.
engine::Sequence Tweens::Sequence() {
    auto s = std::make_shared<SequenceTween>();
    std::shared_ptr<Tween> base = s;
    manager().Add(base);
    // The name is qualified because inside this class plain Sequence means the method, not the
    // type.
    return engine::Sequence(base);
}

// Matches tweens by the target that Register stored, so tweens made with a null object need their
// handle, an id or KillAll instead.
int Tweens::Kill(const TweenTarget& target, bool complete) { return manager().Kill(target, complete); }
int Tweens::KillById(const TweenId& id, bool complete) { return manager().KillById(id, complete); }
int Tweens::KillAll(bool complete) { return manager().KillAll(complete); }
int Tweens::Complete(const TweenTarget& target) { return manager().Complete(target); }
bool Tweens::IsTweening(const TweenTarget& target) { return manager().IsTweening(target); }
int Tweens::TotalPlaying() { return manager().TotalPlaying(); }

}  // namespace engine
