/*
 * Checks the order of component callbacks by building small object trees whose components write to
 * one string log, then comparing that log with an exact list. No time passes unless a test steps
 * its HeadlessRunner, so the number of callbacks can be stated exactly. Adding a component to an
 * active object wakes it inside AddComponent. A test therefore clears the log after setup unless
 * the waking itself is what it checks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core.h"
#include "engine/headless_runner.h"
#include "recorder.h"

namespace {
using namespace engine;
using engine_test::Recorder;
using Log = std::vector<std::string>;

// A parent "p" with a child "c", each with a Recorder whose per-frame callbacks are left out.
struct Tree {
    Ref<GameObject> parent, child;
    Ref<Recorder> p, c;
};

// The order matters. Parenting and both active flags are settled before the recorders are added,
// because AddComponent wakes a component at once on an active object. With an inactive parent,
// neither recorder has logged anything when this returns, even if the child's own flag is true.
Tree MakeTree(Log& log, bool parent_active, bool child_active) {
    Tree t;
    t.parent = GameObject::Create("p");
    t.parent->SetActive(parent_active);
    t.child = GameObject::Create("c");
    t.child->transform()->SetParent(t.parent->transform());
    t.child->SetActive(child_active);
    t.p = t.parent->AddComponent<Recorder>(&log, "p");
    t.c = t.child->AddComponent<Recorder>(&log, "c");
    t.p->quiet_frames = t.c->quiet_frames = true;
    return t;
}

struct Case {
    const char* name;
    bool parent_active;
    bool child_active;
    std::function<void(Tree&, HeadlessRunner&)> act;
    Log expected;  // after setup, what the action logs
};

TEST(Lifecycle, CallbackOrderTable) {
    const std::vector<Case> cases = {
        {"start comes before the first frame", true, true, [](Tree&, HeadlessRunner& r) { r.Step(); },
         {"p:Start", "c:Start"}},
        {"activating a parent wakes it and its child parent first", false, true,
         [](Tree& t, HeadlessRunner&) { t.parent->SetActive(true); },
         {"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}},
        {"an inactive child stays asleep when its parent wakes", false, false,
         [](Tree& t, HeadlessRunner&) { t.parent->SetActive(true); }, {"p:Awake", "p:OnEnable"}},
        {"deactivating disables children first, awake is not repeated", true, true,
         [](Tree& t, HeadlessRunner&) {
             t.parent->SetActive(false);
             t.parent->SetActive(true);
         },
         {"c:OnDisable", "p:OnDisable", "p:OnEnable", "c:OnEnable"}},
        {"disabling a component leaves the others alone", true, true,
         [](Tree& t, HeadlessRunner&) {
             t.c->SetEnabled(false);
             t.c->SetEnabled(true);
         },
         {"c:OnDisable", "c:OnEnable"}},
        {"destroy takes effect at the end of the frame, children first", true, true,
         [](Tree& t, HeadlessRunner& r) {
             // Destroy only marks the tree, so both objects still get their Start in this step.
             // Teardown then finishes every OnDisable before the first OnDestroy.
             Destroy(t.parent);
             r.Step();
         },
         {"p:Start", "c:Start", "c:OnDisable", "p:OnDisable", "c:OnDestroy", "p:OnDestroy"}},
        {"an object destroyed before it ever woke gets no callbacks", false, true,
         [](Tree& t, HeadlessRunner& r) {
             // Neither recorder was woken under the inactive parent, so even OnDestroy is left
             // out.
             Destroy(t.parent);
             r.Step();
         },
         {}},
        {"a component disabled before its first frame starts when enabled", true, true,
         [](Tree& t, HeadlessRunner& r) {
             // Start stays pending while the component is disabled: the first step starts only p.
             // Enabling logs OnEnable at once, but Start waits for the second step.
             t.c->SetEnabled(false);
             r.Step();
             t.c->SetEnabled(true);
             r.Step();
         },
         {"c:OnDisable", "p:Start", "c:OnEnable", "c:Start"}},
        {"focus and pause reach active components only", true, false,
         [](Tree&, HeadlessRunner& r) {
             r.engine().SetApplicationFocus(false);
             r.engine().SetApplicationPause(true);
         },
         {"p:Unfocus", "p:Pause"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;  // outlives the engine, which logs OnDestroy when it shuts down
        HeadlessRunner run;
        Tree tree = MakeTree(log, c.parent_active, c.child_active);
        // Drops the Awake and OnEnable calls that active objects logged during setup.
        log.clear();
        c.act(tree, run);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(Lifecycle, FrameCallbacksRunInPhaseOrderAndFixedStepsFollowGameTime) {
    Log log;
    HeadlessRunner run(0.05);  // 2.5 fixed steps a frame
    auto go = GameObject::Create("a");
    go->AddComponent<Recorder>(&log, "a");
    log.clear();
    run.Step();
    // With 2.5 fixed steps a frame, two run now and the half step left over is carried into the
    // next frame, which then runs three.
    EXPECT_EQ(log, (Log{"a:Start", "a:FixedUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    log.clear();
    run.Step();  // 0.1 s in: 5 steps in all
    EXPECT_EQ(log, (Log{"a:FixedUpdate", "a:FixedUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    log.clear();
    // Game time stands still at scale 0, so no fixed step falls due, while Update and LateUpdate
    // still run once a frame.
    Time::SetTimeScale(0);
    run.Step();
    EXPECT_EQ(log, (Log{"a:Update", "a:LateUpdate"}));
}

// Adds a Recorder to its own object from Awake: the new one wakes at once, starts next frame.
struct Spawner : Behaviour {
    Log* log = nullptr;
    explicit Spawner(Log* l) : log(l) {}
    void Awake() override {
        log->push_back("spawner:Awake");
        // The flag is set after the new recorder has already logged Awake and OnEnable, which is
        // early enough because frame callbacks need a step.
        gameObject()->AddComponent<Recorder>(log, "added")->quiet_frames = true;
    }
};

TEST(Lifecycle, ComponentAddedDuringAwakeIsWokenAtOnce) {
    Log log;
    HeadlessRunner run;
    auto go = GameObject::Create("s");
    go->AddComponent<Spawner>(&log);
    run.Step();
    EXPECT_EQ(log, (Log{"spawner:Awake", "added:Awake", "added:OnEnable", "added:Start"}));
}

struct Thrower : Behaviour {
    int updates = 0;
    void Update() override {
        // Counted before the throw, so a call that never returns normally still shows up.
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST(Lifecycle, ExceptionInOneUpdateDoesNotStopTheFrame) {
    Log log;
    HeadlessRunner run;
    // The full name is needed because the Log alias above hides the engine's own Log.
    engine::Log::set_stderr_enabled(false);
    auto bad = GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>(&log, "good");
    run.RunFrames(2);
    engine::Log::set_stderr_enabled(true);
    // A count of 2 shows that throwing in the first frame does not keep the component from being
    // updated in the second.
    EXPECT_EQ(bad->updates, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "good:Update"), 2);
}

}  // namespace
