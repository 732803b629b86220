#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_manager_script.h"
#include "engine/headless_runner.h"
#include "platform/platform_services.h"
#include "services/cloud/analytics.h"
#include "services/cloud/local_cloud.h"
#include "services/cloud/local_cloud_file_store.h"
#include "services/cloud/local_push_messaging.h"
#include "services/notifications/local_notifications.h"
#include "social/firebase_script.h"
#include "tests/services/doubles/controlled_cloud_auth.h"
#include "tests/services/doubles/controlled_cloud_database.h"

namespace quabon::testing {

// The game manager without its start-up steps, so a test drives the cloud start alone.
class QuietGameManager : public GameManagerScript {
public:
    void Start() override {}
};

// Analytics that keeps what it was given.
class RecordingAnalytics final : public services::Analytics {
public:
    void set_collection_enabled(bool enabled) override { collecting = enabled; }
    void log_event(const services::AnalyticsEvent& event) override { events.push_back(event); }
    bool collecting = false;
    std::vector<services::AnalyticsEvent> events;
};

// A file store that counts calls and fails on purpose, over the local one.
class CountingFileStore final : public services::CloudFileStore {
public:
    explicit CountingFileStore(services::CloudFileStore& inner) : inner_(inner) {}
    engine::AsyncResultPtr<platform::Status> put_bytes(std::string_view path, std::string bytes) override {
        ++puts;
        if (fail) return Failed<platform::Status>();
        return inner_.put_bytes(path, std::move(bytes));
    }
    engine::AsyncResultPtr<platform::Result<std::string>> get_bytes(std::string_view path, std::size_t max_bytes) override {
        ++gets;
        if (fail) return Failed<platform::Result<std::string>>();
        return inner_.get_bytes(path, max_bytes);
    }
    int puts = 0;
    int gets = 0;
    bool fail = false;

private:
    template <typename T>
    static engine::AsyncResultPtr<T> Failed() {
        auto result = engine::make_async_result<T>();
        result->complete(T(platform::Error{"refused on purpose"}));
        return result;
    }
    services::CloudFileStore& inner_;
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
    std::unique_ptr<services::LocalCloudFileStore> local_files_;
    std::unique_ptr<CountingFileStore> files_;
    std::unique_ptr<services::LocalPushMessaging> push_;
    RecordingAnalytics analytics_;
    std::unique_ptr<services::RecordingNotifications> notifications_;
    // The custom data of the reminder the next run is opened from.
    std::optional<std::string> opened_from_;
    std::function<void()> prepare_;
    std::vector<bool> ready_events_;
};

}  // namespace quabon::testing
