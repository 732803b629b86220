/*
 * Drives an engine by hand: the clock is advanced first, then the engine ticks, so each frame sees
 * its own new time.
 */
#include "engine/headless_runner.h"

namespace engine {

HeadlessRunner::HeadlessRunner(double frame_seconds) : engine_(clock_), frame_seconds_(frame_seconds) {}

void HeadlessRunner::Step() { Step(frame_seconds_); }

void HeadlessRunner::Step(double seconds) {
    clock_.Advance(seconds);
    engine_.Tick();
}

void HeadlessRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void HeadlessRunner::RunSeconds(double seconds) {
    // The small allowance absorbs rounding: 60 steps of 1/60 may add up to just under 1 s, which
    // would cost a 61st frame.
    double end = clock_.MonotonicSeconds() + seconds - 1e-9;
    while (clock_.MonotonicSeconds() < end) Step();
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        Step();
        if (condition()) return true;
    }
    return false;
}

}  // namespace engine
