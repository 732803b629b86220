#pragma once

#include <functional>

#include "engine/clock.h"
#include "engine/engine.h"

namespace engine {

// An engine on a test clock, for tests and automated play: each frame moves the clock by exactly
// frame_seconds and ticks once.
class HeadlessRunner {
public:
    explicit HeadlessRunner(double frame_seconds = 1.0 / 60.0);

    Engine& engine() { return engine_; }
    TestClock& clock() { return clock_; }
    double frameSeconds() const { return frame_seconds_; }
    void SetFrameSeconds(double seconds) { frame_seconds_ = seconds; }

    // One frame of frame_seconds (or of the given step).
    void Step();
    void Step(double seconds);
    void RunFrames(int frames);
    // Frames until at least `seconds` of clock time have passed.
    void RunSeconds(double seconds);
    // Frames until the condition holds (checked after each frame); false when max_frames ran out.
    bool RunUntil(const std::function<bool()>& condition, int max_frames = 100000);

private:
    TestClock clock_;
    Engine engine_;
    double frame_seconds_;
};

}  // namespace engine
