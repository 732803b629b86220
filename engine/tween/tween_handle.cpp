/*
 * Forwards handle calls to the tween behind a weak pointer. Commands go through With, which skips
 * a tween that is gone or inactive, while queries lock the pointer themselves because they must
 * return an answer. The Sequence methods lock their own tween, check that it is a timeline, then
 * adopt the tween being added, which passes from the manager's care to the sequence's.
 */
#include "engine/tween/tween_handle.h"

#include "engine/engine.h"
#include "engine/tween/sequence_tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tweener.h"

namespace engine {

void TweenRef::Kill(bool complete) const {
    With([&](Tween& t) { t.Kill(complete); });
}

void TweenRef::Complete() const {
    With([&](Tween& t) {
        t.CompleteNow(false);
        // Completion has already been reported, so this adds only on_kill. If a completion handler
        // killed the tween first, it does nothing.
        if (t.auto_kill) t.Kill(false);
    });
}

void TweenRef::Restart(bool include_delay) const {
    With([&](Tween& t) {
        t.Rewind(include_delay);
        // Rewind leaves the playing flag alone, so a paused tween needs this to move again.
        t.playing = true;
    });
}

void TweenRef::Pause() const {
    With([](Tween& t) { t.playing = false; });
}

void TweenRef::Play() const {
    With([](Tween& t) { t.playing = true; });
}

void TweenRef::TogglePause() const {
    With([](Tween& t) { t.playing = !t.playing; });
}

void TweenRef::Goto(float seconds, bool and_play) const {
    With([&](Tween& t) {
        // A silent jump: no callbacks fire, though a tween not yet started reads its start values
        // now.
        t.Goto(seconds, false);
        if (and_play) t.playing = true;
    });
}

bool TweenRef::IsActive() const {
    auto t = tween_.lock();
    return t && t->active;
}

bool TweenRef::IsPlaying() const {
    auto t = tween_.lock();
    return t && t->active && t->playing && !t->complete;
}

bool TweenRef::IsComplete() const {
    auto t = tween_.lock();
    // Does not test active, so a completed tween that was killed still answers true while
    // something holds it.
    return t && t->complete;
}

float TweenRef::Duration(bool include_loops) const {
    auto t = tween_.lock();
    if (!t) return 0;
    // An endless tween reports infinity when loops are included.
    return static_cast<float>(include_loops ? t->fullDuration() : t->duration());
}

float TweenRef::Elapsed(bool include_loops) const {
    auto t = tween_.lock();
    if (!t) return 0;
    double e = t->elapsed();
    // At 2.5 s with 1 s loops, two are complete and the result is 0.5.
    return static_cast<float>(include_loops ? e : e - t->completedLoops() * t->duration());
}

int TweenRef::CompletedLoops() const {
    auto t = tween_.lock();
    return t ? t->completedLoops() : 0;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    With([&](Tween& t) {
        // Only property tweens have this setting; on other kinds the call changes nothing.
        if (auto* p = dynamic_cast<PropertyTween*>(&t)) p->relative = relative;
    });
    return *this;
}

namespace {

// Takes a tween out of the top level for a sequence; refuses one already playing or nested.
std::shared_ptr<Tween> Adopt(const TweenRef& ref, const Tween& sequence) {
    auto t = ref.lock();
    // The null result is ignored by the SequenceTween methods, so a refused tween leaves the
    // timeline as it was. A tween still waiting out its delay has elapsed 0 and is accepted.
    if (!t || !t->active || t->nested || t.get() == &sequence || t->elapsed() > 0) return nullptr;
    // From here the manager no longer advances it and drops its entry on the next sweep; the
    // sequence's item keeps it alive.
    t->nested = true;
    return t;
}

template <typename F>
Sequence& WithSequence(Sequence& self, const std::shared_ptr<Tween>& t, F&& f) {
    // A dead sequence skips the call but still returns self, so chains go on.
    if (t && t->active)
        if (auto* s = dynamic_cast<SequenceTween*>(t.get())) f(*s);
    return self;
}

}  // namespace

Sequence& Sequence::Append(const TweenRef& tween) {
    auto seq = lock();
    // Adoption happens inside the lambda, so if the sequence is gone the tween is not marked
    // nested and keeps playing on its own.
    return WithSequence(*this, seq, [&](SequenceTween& s) { s.Append(Adopt(tween, s)); });
}

Sequence& Sequence::Join(const TweenRef& tween) {
    auto seq = lock();
    return WithSequence(*this, seq, [&](SequenceTween& s) { s.Join(Adopt(tween, s)); });
}

Sequence& Sequence::Insert(float at, const TweenRef& tween) {
    auto seq = lock();
    // Also becomes the start time that a following Join uses.
    return WithSequence(*this, seq, [&](SequenceTween& s) { s.Insert(at, Adopt(tween, s)); });
}

Sequence& Sequence::Prepend(const TweenRef& tween) {
    auto seq = lock();
    return WithSequence(*this, seq, [&](SequenceTween& s) { s.Prepend(Adopt(tween, s)); });
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    auto seq = lock();
    return WithSequence(*this, seq, [&](SequenceTween& s) { s.InsertCallback(at, std::move(callback)); });
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto seq = lock();
    // Leaves the join point alone: a Join after this still pairs with the last tween.
    return WithSequence(*this, seq, [&](SequenceTween& s) { s.AppendCallback(std::move(callback)); });
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto seq = lock();
    // Only moves the end: after 2 s of tweens and an interval of 0.5, the next Append starts at
    // 2.5.
    return WithSequence(*this, seq, [&](SequenceTween& s) { s.AppendInterval(seconds); });
}

Sequence& Sequence::PrependInterval(float seconds) {
    auto seq = lock();
    return WithSequence(*this, seq, [&](SequenceTween& s) { s.PrependInterval(seconds); });
}

}  // namespace engine
