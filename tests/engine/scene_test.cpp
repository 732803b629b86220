/*
 * Checks scene loading through the order in which old objects are torn down, new ones wake and the
 * loaded event fires. SetUp registers two scenes with build functions that create a recorded
 * object, and a listener writes to the same log. A requested load is carried out by a later step,
 * so the tests ask, step and then look at the log, the operation and the active scene.
 */
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/headless_runner.h"
#include "engine/scene_manager.h"
#include "recorder.h"

namespace {
using namespace engine;
using engine_test::Recorder;
using Log = std::vector<std::string>;

// Two registered scenes, each with one recorded object, and a log of what happened in which order.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("First", 0, [this] {
            GameObject::Create("first")->AddComponent<Recorder>(&log, "first")->quiet_frames = true;
        });
        SceneManager::Register("Second", 1, [this] {
            GameObject::Create("second")->AddComponent<Recorder>(&log, "second")->quiet_frames = true;
        });
        SceneManager::sceneLoaded.Add(this, "log", [this](Scene s, LoadSceneMode) {
            log.push_back("loaded:" + s.name() + "#" + std::to_string(s.buildIndex()));
        });
    }
    // Scene registrations and the listener are held statically and capture this fixture, so they
    // must be removed before it dies; otherwise a later load would call into a destroyed object.
    void TearDown() override {
        SceneManager::sceneLoaded.Remove(this, "log");
        SceneManager::Unregister("First");
        SceneManager::Unregister("Second");
        SceneManager::SetAsyncLoadFrames(3);
    }
    Log log;  // outlives the engine
    HeadlessRunner run;
};

TEST_F(Scenes, KeptObjectSurvivesTwoLoadsAndIsNotWokenAgain) {
    SceneManager::LoadScene(0);
    // The scene is swapped in after this frame's Start calls, so "first" is awake but not yet
    // started. That is why first:Start appears in the log although it is cleared below.
    run.Step();
    auto keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>(&log, "keeper")->quiet_frames = true;
    DontDestroyOnLoad(keeper);
    auto first = GameObject::Find("first");
    log.clear();

    SceneManager::LoadScene("Second");
    run.Step();
    SceneManager::LoadScene("First");
    run.Step();

    EXPECT_TRUE(keeper);
    // This Ref follows the object of the first load. The second load of "First" built a new object
    // with the same name, which does not revive it.
    EXPECT_FALSE(first);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_EQ(keeper->scene(), SceneManager::GetPersistentScene());
    // In each swap the old scene is disabled and destroyed before the new one wakes, and the
    // loaded event follows that waking. The keeper adds only its Start.
    EXPECT_EQ(log, (Log{"first:Start", "keeper:Start", "first:OnDisable", "first:OnDestroy", "second:Awake", "second:OnEnable",
                        "loaded:Second#1", "second:Start", "second:OnDisable", "second:OnDestroy", "first:Awake",
                        "first:OnEnable", "loaded:First#0"}));
}

TEST_F(Scenes, AsyncLoadReportsProgressThenWakesBeforeDone) {
    SceneManager::SetAsyncLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    op->OnCompleted([this](AsyncOperation&) { log.push_back("done"); });
    std::vector<float> progress;
    for (int i = 0; i < 2; ++i) {
        run.Step();
        progress.push_back(op->progress());
        EXPECT_FALSE(op->isDone());
    }
    EXPECT_TRUE(log.empty());
    run.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    // Loading fills the range up to 0.9 over the three frames: one third gives 0.3 and two thirds
    // 0.6. The third step also activates the scene, which takes progress to 1.
    EXPECT_NEAR(progress[0], 0.3f, 1e-6);
    EXPECT_NEAR(progress[1], 0.6f, 1e-6);
    EXPECT_EQ(log, (Log{"second:Awake", "second:OnEnable", "loaded:Second#1", "done"}));
}

TEST_F(Scenes, HeldActivationStopsAtNinetyPercent) {
    auto op = SceneManager::LoadSceneAsync(1);
    op->SetAllowSceneActivation(false);
    // Progress stays at 0.9 however many frames pass while activation is held; once it is allowed,
    // a single step finishes the load.
    run.RunFrames(10);
    EXPECT_NEAR(op->progress(), 0.9f, 1e-6);
    EXPECT_FALSE(op->isDone());
    op->SetAllowSceneActivation(true);
    run.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

TEST_F(Scenes, UnknownSceneLoadsNothing) {
    engine::Log::set_stderr_enabled(false);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    engine::Log::set_stderr_enabled(true);
    run.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "");
}

}  // namespace
