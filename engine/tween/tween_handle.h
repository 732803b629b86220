#pragma once

#include <functional>
#include <memory>

#include "engine/tween/tween.h"

namespace engine {

// A handle to a tween or sequence. It does not keep the tween alive: once the tween is killed (or
// has completed and been removed) every call on the handle does nothing and the queries answer
// "not active". Setters return the handle so they chain: Tweens::Scale(t, 1, 0.2f).SetEase(...).
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(const std::shared_ptr<Tween>& tween) : tween_(tween) {}

    std::shared_ptr<Tween> lock() const { return tween_.lock(); }
    explicit operator bool() const { return IsActive(); }

    // Kill with complete = true first jumps to the end (OnComplete fires); without, it fires nothing
    // but OnKill.
    void Kill(bool complete = false) const;
    // Jumps to the end, fires OnComplete; the tween is then killed unless auto-kill is off.
    void Complete() const;
    // Back to the start values and playing again (with its delay when include_delay).
    void Restart(bool include_delay = true) const;
    void Pause() const;
    void Play() const;
    void TogglePause() const;
    // Puts the playhead at `seconds` (delay excluded).
    void Goto(float seconds, bool and_play = false) const;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration(bool include_loops = true) const;
    float Elapsed(bool include_loops = true) const;
    int CompletedLoops() const;

protected:
    template <typename F>
    void With(F&& f) const {
        if (auto t = tween_.lock(); t && t->active) f(*t);
    }
    std::weak_ptr<Tween> tween_;
};

template <typename Self>
class TweenHandleBase : public TweenRef {
public:
    using TweenRef::TweenRef;

    Self& SetEase(Ease ease) { return set([&](Tween& t) { t.ease = ease; }); }
    Self& SetDelay(float seconds) { return set([&](Tween& t) { t.delay = seconds; }); }
    // loops: -1 for endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return set([&](Tween& t) {
            t.loops = loops == 0 ? 1 : loops;
            t.loop_type = type;
        });
    }
    // true: moves with unscaled time, so it plays on while the time scale is 0.
    Self& SetUpdate(bool unscaled) { return set([&](Tween& t) { t.unscaled = unscaled; }); }
    Self& SetId(TweenId id) { return set([&](Tween& t) { t.id = std::move(id); }); }
    Self& SetTarget(TweenTarget target) { return set([&](Tween& t) { t.target = target; }); }
    Self& SetAutoKill(bool auto_kill) { return set([&](Tween& t) { t.auto_kill = auto_kill; }); }
    Self& OnStart(std::function<void()> f) { return set([&](Tween& t) { t.on_start = std::move(f); }); }
    Self& OnComplete(std::function<void()> f) { return set([&](Tween& t) { t.on_complete = std::move(f); }); }
    Self& OnStepComplete(std::function<void()> f) { return set([&](Tween& t) { t.on_step_complete = std::move(f); }); }
    Self& OnUpdate(std::function<void()> f) { return set([&](Tween& t) { t.on_update = std::move(f); }); }
    Self& OnKill(std::function<void()> f) { return set([&](Tween& t) { t.on_kill = std::move(f); }); }

private:
    template <typename F>
    Self& set(F&& f) {
        With(f);
        return static_cast<Self&>(*this);
    }
};

// A single tween (a property, a path, a shake, a delayed call).
class TweenHandle : public TweenHandleBase<TweenHandle> {
public:
    using TweenHandleBase::TweenHandleBase;
    // The end value is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
};

// A sequence. Tweens added to it leave the top level and play on its timeline.
class Sequence : public TweenHandleBase<Sequence> {
public:
    using TweenHandleBase::TweenHandleBase;

    Sequence& Append(const TweenRef& tween);                // at the current end
    Sequence& Join(const TweenRef& tween);                  // with the last appended or inserted
    Sequence& Insert(float at, const TweenRef& tween);
    Sequence& Prepend(const TweenRef& tween);
    Sequence& InsertCallback(float at, std::function<void()> callback);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
};

}  // namespace engine
