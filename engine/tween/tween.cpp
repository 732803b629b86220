/*
 * Drives the playhead shared by single tweens and sequences. Advance uses up the delay and passes
 * the remaining time to Goto, which starts the tween, finishes the loops it crosses and has the
 * derived class apply values through Evaluate. CompleteNow, Kill and Rewind are direct jumps built
 * on the same state. User callbacks may kill the tween midway, so the loops check active again
 * after calling out.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;  // frame times that add up to an instant count as reaching it
}

double Tween::fullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration() * loops;
}

bool Tween::TargetAlive() const {
    // An unset bound counts as alive, and a target that is a plain address is not checked.
    if (!bound.null() && !ObjectDB::Lookup(bound)) return false;
    if (target.is_object && !ObjectDB::Lookup(target.object)) return false;
    return true;
}

void Tween::EnsureStarted(bool callbacks) {
    if (!started_up_) {
        // Both flags are set before the calls, so re-entry cannot repeat them. A silent start also
        // uses up on_start, which then does not fire later.
        started_up_ = true;
        Startup();
    }
    if (!start_fired_) {
        start_fired_ = true;
        if (callbacks && on_start) on_start();
    }
}

bool Tween::Advance(double dt) {
    if (complete) return false;
    if (delay_left_ < 0) delay_left_ = delay;
    if (delay_left_ > 0) {
        delay_left_ -= dt;
        if (delay_left_ > kEpsilon) return true;
        // Time beyond the delay is not lost: with 0.1 s left and dt = 0.25, the tween moves by
        // 0.15.
        dt = -delay_left_;
        delay_left_ = 0;
    }
    Goto(elapsed_ + dt, true);
    return !complete;
}

void Tween::Goto(double position, bool callbacks) {
    if (!active) return;
    // A tween whose target is gone stops silently, before it reads any start value from it; a
    // sequence holding it goes on without it.
    if (!TargetAlive()) {
        active = false;
        return;
    }
    EnsureStarted(callbacks);
    const double d = duration();
    const double total = fullDuration();
    if (position < 0) position = 0;
    if (position > total) position = total;

    // The tolerance keeps rounding noise from being taken for a backward move.
    if (position + kEpsilon < elapsed_) {
        // Backward: jump there without callbacks.
        complete = false;
        // With 1 s loops, position 2.5 is loop 2 at 0.5 s.
        int loop = d > 0 ? static_cast<int>(std::floor(position / d)) : 0;
        if (loops >= 0 && loop >= loops) loop = loops - 1;
        completed_loops_ = loop;
        elapsed_ = position;
        Evaluate(position - loop * d, loop, false);
        return;
    }

    if (complete) return;  // already at the end
    if (d <= 0) {
        // Instant: every loop completes at once.
        int n = loops < 0 ? 1 : loops;
        // An endless tween of no length gets one pass and stays incomplete; without this branch
        // the loop below would never end for it.
        for (; completed_loops_ < n; ++completed_loops_) {
            Evaluate(0, completed_loops_, callbacks);
            if (callbacks && on_step_complete) on_step_complete();
            if (!active) return;
        }
        elapsed_ = 0;
        if (loops >= 0) {
            complete = true;
            if (callbacks && on_complete) on_complete();
        }
        return;
    }

    while (loops < 0 || completed_loops_ < loops) {
        // From 0.5 to 2.25 with 1 s loops, loops 0 and 1 are each evaluated at their end, then
        // loop 2 at 0.25.
        const double loop_end = (completed_loops_ + 1) * d;
        if (position + kEpsilon < loop_end) break;
        Evaluate(d, completed_loops_, callbacks);
        if (!active) return;
        ++completed_loops_;
        if (callbacks && on_step_complete) on_step_complete();
        if (!active) return;
        // Returns before OnLoopBegin, which could rewind the end values just applied. on_update
        // does not fire on this path either.
        if (loops >= 0 && completed_loops_ >= loops) {
            elapsed_ = total;
            complete = true;
            if (callbacks && on_complete) on_complete();
            return;
        }
        OnLoopBegin(completed_loops_);
    }
    elapsed_ = position;
    Evaluate(position - completed_loops_ * d, completed_loops_, callbacks);
    if (callbacks && on_update && active) on_update();
}

void Tween::CompleteNow(bool inner_callbacks) {
    if (!active || complete) return;
    EnsureStarted(true);
    double end = loops < 0 ? (completed_loops_ + 1) * duration() : fullDuration();
    // Goto never completes an endless tween, so the current loop is finished by hand.
    if (loops < 0) {
        Evaluate(duration(), completed_loops_, inner_callbacks);
        complete = true;
        if (on_complete) on_complete();
        return;
    }
    // Jump silently (or with inner callbacks), then report completion once.
    auto step = on_step_complete;
    auto done = on_complete;
    // Handlers are taken off during the jump, so crossed loops report no steps and completion is
    // reported once, below.
    on_step_complete = nullptr;
    on_complete = nullptr;
    Goto(end, inner_callbacks);
    on_step_complete = step;
    on_complete = done;
    complete = true;
    if (on_complete) on_complete();
}

void Tween::Kill(bool complete_first) {
    if (!active) return;
    // Must precede clearing active, because CompleteNow ignores an inactive tween.
    if (complete_first) CompleteNow(false);
    active = false;
    if (on_kill) on_kill();
}

void Tween::Rewind(bool include_delay) {
    // A tween that never started has no start values to go back to. One that did keeps them:
    // Startup does not run again.
    if (started_up_) {
        OnRewind();
        Evaluate(0, 0, false);
    }
    elapsed_ = 0;
    completed_loops_ = 0;
    complete = false;
    if (include_delay) delay_left_ = delay;
}

}  // namespace engine
