#pragma once

#include <functional>

#include "engine/clock.h"

namespace engine {

// Holds a frame loop at or under a frame rate: called once per frame, after the frame's work, it
// sleeps until the frame's share of time (1 / max_fps) is over. With vsync the present has
// usually waited already and this sleeps little; where presenting returns at once (no vsync, a
// virtual display, many remote desktops) it is what keeps the loop from spinning. Deadlines follow
// each other exactly, so the rate does not drift; a loop that falls more than a frame behind starts
// counting again from now instead of rushing to catch up.
class FramePacer {
public:
    using Sleep = std::function<void(double seconds)>;

    // max_fps <= 0 does not wait at all. The sleep is injectable for tests.
    FramePacer(const Clock& clock, double max_fps, Sleep sleep = SleepFor);

    void WaitForNextFrame();

    double frameSeconds() const { return period_; }
    static void SleepFor(double seconds);

private:
    const Clock& clock_;
    double period_;
    Sleep sleep_;
    double deadline_ = 0;
    bool started_ = false;
};

}  // namespace engine
