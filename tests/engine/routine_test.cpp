/*
 * Checks when coroutines started on a component resume, and what stops them. Each routine notes a
 * word with the current frame number, so an expected entry such as "child@2" fixes both the order
 * and the frame. The fixture steps 0.1 s a frame, which turns a wait of 0.5 s into five frames.
 * Routines are started between steps and then advance only as the runner steps.
 */
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/headless_runner.h"

namespace {
using namespace engine;

// Records the frame at which each step of its routines ran.
struct Runner : Behaviour {
    std::vector<std::string> log;
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }

    Routine Scaled() {
        co_await WaitForSeconds{0.5f};
        Note("scaled");
    }
    Routine Real() {
        co_await WaitForSecondsRealtime{0.5f};
        Note("real");
    }
    Routine Frames() {
        Note("begin");
        co_await NextFrame{};
        Note("next");
        co_await WaitForEndOfFrame{};
        Note("end-of-frame");
    }
    Routine Child() {
        co_await WaitForSeconds{0.2f};
        Note("child");
    }
    Routine Parent() {
        co_await Child();
        Note("parent");
    }
    // Never ends by itself, so it suits the tests of stopping. It notes nothing before its first
    // wait, so the log grows by one entry a frame for each running copy.
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            Note("tick");
        }
    }
    Routine WaitResult(AsyncResultPtr<int> r) {
        int v = co_await r;
        Note("result " + std::to_string(v));
    }
};

class Routines : public ::testing::Test {
protected:
    // Declared first so that the engine exists before the objects below are created and is
    // destroyed after their Refs.
    HeadlessRunner run{0.1};
    Ref<GameObject> go = GameObject::Create("r");
    Ref<Runner> r = go->AddComponent<Runner>();
};

TEST_F(Routines, ScaledWaitsPauseUnderTimeScaleZeroRealTimeWaitsGoOn) {
    r->StartRoutine(r->Scaled());
    r->StartRoutine(r->Real());
    Time::SetTimeScale(0);
    run.RunFrames(10);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real@5"}));
    Time::SetTimeScale(1);
    run.RunFrames(5);
    // The scaled wait gained nothing in the ten frames at scale 0. Its 0.5 s began to count in
    // frame 11 and ran out in frame 15.
    EXPECT_EQ(r->log, (std::vector<std::string>{"real@5", "scaled@15"}));
}

TEST_F(Routines, FrameAndEndOfFrameWaits) {
    r->StartRoutine(r->Frames());  // started before frame 1: runs to its first wait at once
    run.RunFrames(2);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin@0", "next@1", "end-of-frame@1"}));
}

TEST_F(Routines, NestedRoutineResumesItsParentInTheSameFrame) {
    r->StartRoutine(r->Parent());
    run.RunFrames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"child@2", "parent@2"}));
}

TEST_F(Routines, StopWhenObjectDeactivatedButNotWhenComponentDisabled) {
    auto h = r->StartRoutine(r->Forever());
    r->SetEnabled(false);
    run.Step();
    EXPECT_TRUE(r->IsRoutineRunning(h));
    // The one tick comes from the step taken while the component was disabled, so disabling it did
    // not pause the routine.
    EXPECT_EQ(r->log.size(), 1u);
    go->SetActive(false);
    EXPECT_FALSE(r->IsRoutineRunning(h));
    go->SetActive(true);
    run.RunFrames(3);
    EXPECT_EQ(r->log.size(), 1u) << "a stopped routine does not come back";
    engine::Log::set_stderr_enabled(false);
    go->SetActive(false);
    EXPECT_FALSE(r->StartRoutine(r->Forever())) << "refused on an inactive object";
    engine::Log::set_stderr_enabled(true);
}

TEST_F(Routines, StopOneStopAllAndDestroy) {
    auto a = r->StartRoutine(r->Forever());
    auto b = r->StartRoutine(r->Forever());
    // Both handles come from the same function, so this shows that stopping goes by handle and
    // leaves the other copy running.
    r->StopRoutine(a);
    run.Step();
    EXPECT_FALSE(r->IsRoutineRunning(a));
    EXPECT_TRUE(r->IsRoutineRunning(b));
    r->StopAllRoutines();
    EXPECT_FALSE(r->IsRoutineRunning(b));
    auto c = r->StartRoutine(r->Forever());
    Destroy(go);
    run.Step();
    EXPECT_FALSE(r);
    // Routine c was never stopped by hand; destroying its object removed it from the scheduler.
    EXPECT_EQ(run.engine().routines().count(), 0u);
    (void)c;
}

TEST_F(Routines, AwaitsAnAsyncResultCompletedLater) {
    auto result = make_async_result<int>();
    r->StartRoutine(r->WaitResult(result));
    run.RunFrames(2);
    EXPECT_TRUE(r->log.empty());
    result->complete(7);
    run.Step();
    // The routine resumes in the step after complete, not inside the call: resuming at once would
    // have noted frame 2.
    EXPECT_EQ(r->log, (std::vector<std::string>{"result 7@3"}));
}

}  // namespace
