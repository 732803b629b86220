/*
 * Checks calls made by name after a delay, in frames of 0.1 s. A component lists its operations in
 * a table, Invoke and InvokeRepeating look names up there, and the engine's scheduler runs them as
 * game time passes. Logs pair each name with its frame, so they show order as well as timing.
 */
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/routine/invoke_scheduler.h"
#include "engine/headless_runner.h"

namespace {
using namespace engine;

struct Caller : Behaviour {
    std::vector<std::string> log;
    void Hide() { log.push_back("Hide@" + std::to_string(Time::frameCount())); }
    void Tick() { log.push_back("Tick@" + std::to_string(Time::frameCount())); }
    void RegisterOperations(OperationTable& table) override {
        ENGINE_OPERATION(table, Hide);
        ENGINE_OPERATION(table, Tick);
    }
};

struct Misspelt : Behaviour {
    void Go() {}
    void RegisterOperations(OperationTable& table) override {
        table.Add("Go", &Misspelt::Go);
        // The second Add under the same name is the mistake this type exists to make.
        table.Add("Go", &Misspelt::Go);
    }
};

class Invokes : public ::testing::Test {
protected:
    HeadlessRunner run{0.1};
    Ref<GameObject> go = GameObject::Create("c");
    Ref<Caller> c = go->AddComponent<Caller>();
};

TEST_F(Invokes, FiresInTheFirstFrameThatReachesTheDelayAndRepeats) {
    c->Invoke("Hide", 0.25f);
    c->InvokeRepeating("Tick", 0.1f, 0.2f);
    EXPECT_TRUE(c->IsInvoking("Hide"));
    // Hide, due at 0.25 s, runs in frame 3 at 0.3 s. Tick is due at 0.1, 0.3 and 0.5 s: frames 1,
    // 3 and 5.
    run.RunFrames(6);
    EXPECT_EQ(c->log, (std::vector<std::string>{"Tick@1", "Hide@3", "Tick@3", "Tick@5"}));
    EXPECT_FALSE(c->IsInvoking("Hide"));
    EXPECT_TRUE(c->IsInvoking());
}

TEST_F(Invokes, CancelByNameOrAllAndDestroyCancels) {
    c->Invoke("Hide", 0.2f);
    c->InvokeRepeating("Tick", 0.1f, 0.1f);
    // Takes away Hide alone; Tick, waiting on the same component, goes on.
    c->CancelInvoke("Hide");
    run.RunFrames(2);
    EXPECT_EQ(c->log, (std::vector<std::string>{"Tick@1", "Tick@2"}));
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
    c->Invoke("Hide", 0.1f);
    Destroy(go);
    run.RunFrames(3);
    EXPECT_FALSE(c);
    // c is null by now and its log out of reach, so the scheduler's own count has to show that
    // nothing is left waiting.
    EXPECT_EQ(run.engine().invokes().count(), 0u);
}

TEST_F(Invokes, GoesOnWhileDisabledOrInactive) {
    c->Invoke("Hide", 0.1f);
    go->SetActive(false);
    run.Step();
    EXPECT_EQ(c->log.size(), 1u);
}

TEST_F(Invokes, ATypoOrARepeatedNameFailsAtOnce) {
    // The name is looked up when Invoke is called, so a typo throws here and not a second later.
    EXPECT_THROW(c->Invoke("Hid", 1), std::invalid_argument);
    // An interval of 0 would never move on to a later time, so it is refused.
    EXPECT_THROW(c->InvokeRepeating("Tick", 0, 0), std::invalid_argument);
    auto other = GameObject::Create("m");
    // The table is filled while the component is being added, so the repeated name surfaces there.
    EXPECT_THROW(other->AddComponent<Misspelt>(), std::logic_error);
}

}  // namespace
