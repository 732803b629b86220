#include "engine/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A loop on a test clock whose frames take `work` seconds; sleeping advances the clock.
struct PacedLoop {
    engine::TestClock clock;
    std::vector<double> sleeps;
    engine::FramePacer pacer{clock, 60, [this](double s) {
                                 sleeps.push_back(s);
                                 clock.Advance(s);
                             }};
    void Frame(double work) {
        clock.Advance(work);
        pacer.WaitForNextFrame();
    }
};

TEST(FramePacer, QuickFramesSleepToTheCapWithoutDrift) {
    PacedLoop loop;
    for (int i = 0; i < 600; ++i) loop.Frame(0.002);
    // 600 frames of 1/60 s: ten seconds, whatever each frame's share of work.
    EXPECT_NEAR(loop.clock.MonotonicSeconds(), 10.0 + 0.002, 1e-6);
    EXPECT_NEAR(loop.sleeps.back(), 1.0 / 60 - 0.002, 1e-9);
}

TEST(FramePacer, AFrameThatWaitedForTheDisplayIsNotDelayedFurther) {
    PacedLoop loop;
    loop.Frame(0);
    std::size_t slept = loop.sleeps.size();
    loop.Frame(1.0 / 60);  // the present blocked for a whole frame (vsync)
    EXPECT_EQ(loop.sleeps.size(), slept);
}

TEST(FramePacer, ALoopThatFellBehindStartsAgainFromNow) {
    PacedLoop loop;
    loop.Frame(0);
    loop.Frame(0.5);  // a long frame (a scene load)
    loop.Frame(0.001);
    // Not three dozen frames rushed without sleep: the next one is paced again at once.
    ASSERT_FALSE(loop.sleeps.empty());
    EXPECT_NEAR(loop.sleeps.back(), 1.0 / 60 - 0.001, 1e-9);
}

TEST(FramePacer, NoCapNeverSleeps) {
    engine::TestClock clock;
    int sleeps = 0;
    engine::FramePacer pacer(clock, 0, [&](double) { ++sleeps; });
    for (int i = 0; i < 10; ++i) pacer.WaitForNextFrame();
    EXPECT_EQ(sleeps, 0);
}

}  // namespace
