/*
 * Moves a test clock by hand-picked steps and checks that frame time, real time and the wall clock
 * follow it, each by its own rule. The steps build on one another, so later totals include earlier
 * ones.
 */
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/headless_runner.h"

namespace {
using namespace engine;
using namespace std::chrono;

TEST(Clock, TestClockDrivesFrameTimeRealTimeAndTheWallClock) {
    HeadlessRunner run;
    run.clock().SetUtcOffset(hours(3));
    auto start = WallClock::UtcNow();
    EXPECT_EQ(WallClock::Now() - start, hours(3));
    run.Step(0.25);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    run.Step(5.0);  // a long frame: game time moves by the clamped step, real time by all of it
    EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.25f, 1e-5);
    EXPECT_NEAR(Time::time(), 0.25f + Time::maximumDeltaTime(), 1e-5);
    EXPECT_EQ(duration_cast<milliseconds>(WallClock::UtcNow() - start).count(), 5250);
    EXPECT_EQ(Time::frameCount(), 2);
    Time::SetTimeScale(0.5f);
    // Half speed turns the 0.2 s step into 0.1 s of game time; unscaled time keeps the full step.
    run.Step(0.2);
    EXPECT_NEAR(Time::deltaTime(), 0.1f, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.2f, 1e-6);
}

}  // namespace
