/*
 * Plays tweens and callbacks on one timeline. The adding methods work out a start time and pass
 * the item to Place, which keeps the list sorted and extends the duration. Evaluate maps the
 * playhead to timeline time, then walks the items, firing callbacks and moving inner tweens
 * through their own Goto. The loop and rewind hooks reset items so that they can play again.
 */
#include "engine/tween/sequence_tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;
}

double SequenceTween::Span(const Tween& t) {
    // An endless tween counts as one loop, since its infinite full length would make the
    // sequence's duration infinite. A delay of 0.5 with two loops of 1 s spans 2.5.
    double full = t.loops < 0 ? t.duration() : t.fullDuration();
    return t.delay + full;
}

void SequenceTween::Place(Item item) {
    if (item.tween) item.tween->nested = true;
    auto pos = std::upper_bound(items_.begin(), items_.end(), item.start,
                                [](double s, const Item& i) { return s < i.start; });
    // Measured once, here: a delay or loop count changed on the tween later does not move the
    // sequence's end.
    double end = item.start + (item.tween ? Span(*item.tween) : 0);
    items_.insert(pos, std::move(item));
    duration_ = std::max(duration_, end);
}

void SequenceTween::Append(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    // Saved before Place extends the duration. After appending 1 s and then 2 s tweens, a Join
    // starts at 1, not 3.
    last_start_ = duration_;
    Place({duration_, std::move(tween), nullptr, false});
}

void SequenceTween::Join(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    Place({last_start_, std::move(tween), nullptr, false});
}

void SequenceTween::Insert(double at, std::shared_ptr<Tween> tween) {
    if (!tween) return;
    last_start_ = at;
    Place({at, std::move(tween), nullptr, false});
}

void SequenceTween::Prepend(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    double span = Span(*tween);
    // Everything already placed moves later by the new tween's span, delay included, to free the
    // time from 0.
    for (auto& i : items_) i.start += span;
    duration_ += span;
    last_start_ = 0;
    Place({0, std::move(tween), nullptr, false});
}

void SequenceTween::InsertCallback(double at, std::function<void()> callback) {
    if (!callback) return;
    Place({at, nullptr, std::move(callback), false});
}

void SequenceTween::PrependInterval(double seconds) {
    for (auto& i : items_) i.start += seconds;
    duration_ += seconds;
}

void SequenceTween::Evaluate(double position, int loop, bool callbacks) {
    double t = position;
    // In a 3 s sequence, position 1 of a returning loop is timeline time 2.
    if (loop_type == LoopType::Yoyo && loop % 2 == 1) t = duration_ - position;
    if (ease != Ease::Linear && duration_ > 0)
        t = engine::Evaluate(ease, static_cast<float>(std::clamp(t / duration_, 0.0, 1.0))) * duration_;
    const bool backward = loop_type == LoopType::Yoyo && loop % 2 == 1;
    // Items may be added by callbacks meanwhile; walk by index over what is there now.
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n && active; ++i) {
        Item& item = items_[i];
        if (item.callback) {
            bool reached = backward ? t <= item.start + kEpsilon : t + kEpsilon >= item.start;
            if (!item.fired && reached) {
                // Set even on a silent pass, so a callback jumped over does not fire later in the
                // same loop; set before the call so that re-entry cannot fire it twice.
                item.fired = true;
                if (callbacks) {
                    auto cb = item.callback;  // the callback may change the sequence
                    cb();
                }
            }
            continue;
        }
        auto tween = item.tween;
        if (!tween->active) continue;
        double local = t - item.start - tween->delay;
        double span = tween->loops < 0 ? tween->duration() : tween->fullDuration();
        // Goto would run Startup and read start values too early. A tween that has already moved
        // is not skipped, so it can be taken back to its start.
        if (local + kEpsilon < 0 && tween->elapsed() <= 0 && !tween->complete) continue;  // not reached
        // A frame that overshoots still lands the tween exactly on its end.
        tween->Goto(std::clamp(local, 0.0, span), callbacks);
    }
}

void SequenceTween::RewindItems() {
    // Last to first, so when several tweens change one property, the earliest one's start value is
    // written last.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->fired = false;
        if (it->tween && it->tween->active) it->tween->Rewind(false);
    }
}

void SequenceTween::OnLoopBegin(int) {
    if (loop_type == LoopType::Yoyo) {
        // The playhead turns round where it is, so tweens keep their state and only the callbacks
        // are re-armed.
        for (auto& i : items_) i.fired = false;
        return;
    }
    RewindItems();
}

void SequenceTween::OnRewind() { RewindItems(); }

}  // namespace engine
