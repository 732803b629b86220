#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_manager_script.h"
#include "engine/headless_runner.h"
#include "platform/platform_services.h"
#include "services/cloud/local_cloud.h"
#include "social/firebase_script.h"
#include "tests/services/doubles/controlled_cloud_auth.h"
#include "tests/services/doubles/controlled_cloud_database.h"

namespace quabon::testing {

// The game manager without its start-up steps, so a test drives the cloud start alone.
class QuietGameManager : public GameManagerScript {
public:
    void Start() override {}
};

// One run of the game on a data folder that outlives runs: platform services, the local cloud
// behind doubles, and the game manager's object with the cloud account and its retry popup.
class CloudStartFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a run and calls InitFirebase (after `prepare`, which may set up the doubles).
    void StartRun();
    void EndRun();
    void Restart() {
        EndRun();
        StartRun();
    }
    void SetOnline(bool online);
    // Frames until the condition holds or `seconds` of clock time have passed.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 2);
    nlohmann::json CloudRecord();

    GameManagerScript& game() { return *GameManagerScript::Instance; }
    FirebaseScript& firebase() { return *FirebaseScript::Instance; }

    std::filesystem::path dir_;
    std::unique_ptr<engine::HeadlessRunner> runner_;
    std::unique_ptr<platform::PlatformServices> platform_;
    std::optional<services::LocalCloud> cloud_;
    std::unique_ptr<services::testing::ControlledCloudAuth> auth_;
    std::unique_ptr<services::testing::ControlledCloudDatabase> database_;
    std::function<void()> prepare_;
    std::vector<bool> ready_events_;
};

}  // namespace quabon::testing
