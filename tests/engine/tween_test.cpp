/*
 * Checks tweens by stepping fixed frames and comparing the animated values and the callback log
 * with numbers worked out by hand. Mostly linear easing is used, so a value is the elapsed share
 * of the duration times the distance. Tweens begin to advance with the next step after they are
 * made, and by default they are dropped once complete. The later tests cover killing by target, by
 * id or all at once, and what happens when a target object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/headless_runner.h"

namespace {
using namespace engine;

// Frames of 0.05 s: an instant n * 0.05 is reached in frame n (the tweens are made before frame 1).
class Tweening : public ::testing::Test {
protected:
    HeadlessRunner run{0.05};
    Ref<GameObject> a = GameObject::Create("a");
    Ref<GameObject> b = GameObject::Create("b");
    std::vector<std::string> log;
    // Returns a callback that reads the frame number when it runs, not when it is made. It holds a
    // copy of the text but points at the fixture.
    auto Note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
};

TEST_F(Tweening, SequenceTimingFrameByFrame) {
    // Append puts the move at 0 to 0.1 s and Join starts the scale with it, ending at 0.2 s. The
    // insert runs from 0.15 to 0.25 s and lengthens the sequence, so the appended interval ends it
    // at 0.3 s, which is frame 6.
    Tweens::Sequence()
        .Append(Tweens::LocalMoveX(a->transform(), 100, 0.1f).SetEase(Ease::Linear).OnComplete(Note("move")))
        .Join(Tweens::Scale(a->transform(), 2, 0.2f).SetEase(Ease::Linear).OnComplete(Note("scale")))
        .InsertCallback(0.25f, Note("callback"))
        .Insert(0.15f, Tweens::LocalMoveY(b->transform(), 50, 0.1f).SetEase(Ease::Linear).OnStart(Note("y-start")))
        .AppendInterval(0.05f)
        .OnComplete(Note("sequence"));
    struct Frame {
        float x, scale, y;
    };
    // The scale goes from 1 to 2 in four frames, adding 0.25 each. The y move starts in frame 3 at
    // 0, then reaches 25 and 50.
    const std::vector<Frame> expected = {
        {50, 1.25f, 0}, {100, 1.5f, 0}, {100, 1.75f, 0}, {100, 2, 25}, {100, 2, 50}, {100, 2, 50},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        run.Step();
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_NEAR(a->transform()->localPosition().x, expected[i].x, 1e-3);
        EXPECT_NEAR(a->transform()->localScale().x, expected[i].scale, 1e-3);
        EXPECT_NEAR(b->transform()->localPosition().y, expected[i].y, 1e-3);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"move@2", "y-start@3", "scale@4", "callback@5", "sequence@6"}));
}

TEST_F(Tweening, LoopsRestartYoyoAndEndless) {
    auto restart = Tweens::LocalMoveX(a->transform(), 10, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    auto yoyo = Tweens::LocalMoveX(b->transform(), 10, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    int steps = 0;
    // A loop count of -1 never finishes. Each loop lasts two frames, so 4 frames give 2 step
    // callbacks and 24 frames give 12.
    Tweens::Sequence().AppendInterval(0.1f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    std::vector<float> xs, ys;
    for (int i = 0; i < 4; ++i) {
        run.Step();
        xs.push_back(a->transform()->localPosition().x);
        ys.push_back(b->transform()->localPosition().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{5, 0, 5, 10}));   // the end of loop 1 hands over to loop 2
    // The second loop runs backwards from 10, so a completed yoyo of two loops ends where it
    // began.
    EXPECT_EQ(ys, (std::vector<float>{5, 10, 5, 0}));
    EXPECT_FALSE(restart.IsActive());
    EXPECT_FALSE(yoyo.IsActive());
    EXPECT_EQ(steps, 2);
    run.RunFrames(20);
    EXPECT_EQ(steps, 12);
}

TEST_F(Tweening, DelayUnscaledAndRestart) {
    // Without auto-kill the tween stays usable after completing, which IsComplete and Restart
    // below depend on.
    auto delayed = Tweens::LocalMoveX(a->transform(), 10, 0.1f).SetEase(Ease::Linear).SetDelay(0.1f).SetAutoKill(false);
    auto unscaled = Tweens::LocalMoveX(b->transform(), 10, 0.1f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    run.RunFrames(2);
    EXPECT_EQ(a->transform()->localPosition().x, 0);
    EXPECT_EQ(b->transform()->localPosition().x, 10);
    Time::SetTimeScale(1);
    run.RunFrames(3);
    // The two frames at scale 0 did not count towards the delay. Of the 0.15 s since then, 0.1 s
    // went to the delay and 0.05 s moved x halfway.
    EXPECT_EQ(a->transform()->localPosition().x, 5);
    run.Step();
    EXPECT_EQ(a->transform()->localPosition().x, 10);
    EXPECT_TRUE(delayed.IsComplete());
    // Restart puts x back to its start value at once. Passing false leaves out the delay, so the
    // next step already reaches 5.
    delayed.Restart(false);
    EXPECT_EQ(a->transform()->localPosition().x, 0);
    run.Step();
    EXPECT_EQ(a->transform()->localPosition().x, 5);
    (void)unscaled;
}

struct Panel : Behaviour {};

TEST_F(Tweening, KillByTargetLeavesOtherTweensRunning) {
    auto panel = a->AddComponent<Panel>();
    // SetTarget replaces the transform as the key for killing, though the tween still scales that
    // transform. Killing by panel therefore ends this one and spares the move on the same
    // transform.
    auto mine = Tweens::Scale(a->transform(), 2, 1).SetTarget(panel.get());
    auto on_transform = Tweens::LocalMoveX(a->transform(), 10, 1);
    auto elsewhere = Tweens::LocalMoveX(b->transform(), 10, 1);
    run.Step();
    EXPECT_EQ(Tweens::Kill(panel.get()), 1);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_TRUE(on_transform.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_EQ(Tweens::Kill(a->transform()), 1);
    EXPECT_TRUE(elsewhere.IsActive());
    run.Step();
    EXPECT_EQ(Tweens::TotalPlaying(), 1);
}

TEST_F(Tweening, KillAllWithoutCompletionRunsNoCompletionCallback) {
    int completed = 0, killed = 0;
    Tweens::LocalMoveX(a->transform(), 10, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Tweens::Sequence().AppendInterval(1).AppendCallback([&] { ++completed; }).OnComplete([&] { ++completed; });
    run.Step();
    // The move and the sequence count as one each; the interval and callback inside the sequence
    // are not counted.
    EXPECT_EQ(Tweens::KillAll(), 2);
    // 40 frames are 2 s, twice the length of either tween, so a survivor would have completed by
    // now.
    run.RunFrames(40);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);

    auto t = Tweens::LocalMoveX(a->transform(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // Needs no step: the end value and the completion callback are applied inside the call.
    t.Kill(true);  // with completion: jumps to the end
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(a->transform()->localPosition().x, 10);
}

TEST_F(Tweening, DestroyedTargetStopsSilentlyAndTheSequenceGoesOn) {
    int completed = 0;
    bool reached = false;
    Tweens::LocalMoveX(a->transform(), 10, 0.2f).OnComplete([&] { ++completed; });
    Tweens::Sequence().Append(Tweens::Scale(b->transform(), 2, 0.1f)).AppendCallback([&] { reached = true; });
    run.Step();
    Destroy(a);
    Destroy(b);
    // The move was a quarter done when its target was destroyed. Ten more frames would have
    // finished it, so a count of 0 shows that it was dropped without completing.
    run.RunFrames(10);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(reached) << "a sequence's own callbacks survive a nested target's death";
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
}

TEST_F(Tweening, NestedTweenWhoseTargetDiedBeforeItStartsIsSkipped) {
    bool reached = false;
    Tweens::Sequence()
        .AppendInterval(0.1f)
        .Append(Tweens::LocalMoveY(b->transform(), 40, 0.1f))
        .AppendCallback([&] { reached = true; });
    // Destroyed before the first frame, so the target is gone when the interval ends at 0.1 s. The
    // sequence must pass over the dead tween to reach its callback.
    Destroy(b);
    run.RunFrames(20);
    EXPECT_TRUE(reached);
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
}

TEST_F(Tweening, KillByIdRotateShortWayAndGenericSetters) {
    Tweens::LocalMoveX(a->transform(), 10, 1).SetId("slide");
    EXPECT_EQ(Tweens::KillById("slide"), 1);
    a->transform()->SetLocalRotationZ(350);
    // From 350 to 10 the short way is 20 degrees forward, so halfway reads 360. The long way would
    // read 180.
    Tweens::LocalRotate(a->transform(), 10, 0.1f).SetEase(Ease::Linear);
    float value = 0;
    Color colour = Color::white();
    Tweens::FloatFromTo(b.get(), 2, 4, 0.1f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    // Reads and writes the colour through the two functions and changes alpha only, so red stays
    // at 1 while alpha is halved.
    Tweens::AlphaTo(b.get(), [&] { return colour; }, [&](Color c) { colour = c; }, 0, 0.1f).SetEase(Ease::Linear);
    run.Step();
    EXPECT_NEAR(a->transform()->localRotationZ(), 360, 1e-3);
    EXPECT_NEAR(value, 3, 1e-5);
    EXPECT_NEAR(colour.a, 0.5f, 1e-5);
    EXPECT_EQ(colour.r, 1);
}

TEST_F(Tweening, EasesStartAtZeroAndEndAtOne) {
    // Walks the enum by number, so an ease placed after OutBounce would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-5);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-5);
        // Catches a curve that is right at exactly 1 but jumps there at the last moment.
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.999f), 1, 0.05);
    }
    // An overshooting ease goes above 1 on the way, so code using the result must not assume a
    // range of 0 to 1.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f);
}

TEST_F(Tweening, PathPassesThroughItsPointsAndShakeReturnsHome) {
    a->transform()->SetPosition({0, 0});
    Tweens::Path(a->transform(), {{100, 0}, {100, 100}}, 0.2f).SetEase(Ease::Linear);
    b->transform()->SetLocalPosition({5, 5});
    Tweens::ShakePosition(b->transform(), 0.2f, {10, 10, 0});
    run.Step();
    run.Step();
    Vector3 mid = a->transform()->position();
    // At half time the object should be near the corner point (100, 0). The bounds are loose
    // because only the points themselves are fixed, not the curve between them.
    EXPECT_GT(mid.x, 60);
    EXPECT_LT(mid.y, 40);
    Vector3 shaken = b->transform()->localPosition();
    EXPECT_FALSE(shaken == Vector3(5, 5, 0));
    run.RunFrames(2);
    EXPECT_NEAR(a->transform()->position().x, 100, 1e-3);
    EXPECT_NEAR(a->transform()->position().y, 100, 1e-3);
    // Exact equality is meant: the shake has to end on the stored start position, with no leftover
    // offset.
    EXPECT_EQ(b->transform()->localPosition(), Vector3(5, 5, 0));
}

}  // namespace
