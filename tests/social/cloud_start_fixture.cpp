/*
 * Brings one run of the game up and down around a data folder that outlives it, so a test can
 * restart the game and find its earlier state. StartRun opens the platform and the local cloud on
 * that folder, wraps them in doubles, registers raw pointers to these, and only then builds the
 * scene and calls InitFirebase. EndRun takes the scene down first, then the registrations, then
 * the objects behind them. SetUp starts no run; a test does that itself once its conditions are
 * set.
 */
#include "tests/social/cloud_start_fixture.h"

#include <random>

#include "app/game_platform.h"
#include "engine/game_object.h"
#include "engine/main_thread_queue.h"
#include "social/analytic_manager.h"
#include "social/cloud_services.h"
#include "social/connection_retry_popup_builder.h"
#include "social/local_notification_sender.h"
#include "social/previous_data_popup_builder.h"

namespace quabon::testing {

void CloudStartFixture::SetUp() {
    std::random_device device;
    // The random part keeps test processes that run side by side out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("quabon_social_" + std::to_string(device()));
    SetOnline(true);
}

void CloudStartFixture::TearDown() {
    EndRun();
    // The network status is shared by the whole process, so the forced value must not reach the
    // next test.
    platform::NetworkStatus::shared().force(std::nullopt);
    std::error_code ignored;
    // The error_code overload doesn't throw, so a folder that is already gone or can't be removed
    // doesn't fail the test.
    std::filesystem::remove_all(dir_, ignored);
}

void CloudStartFixture::SetOnline(bool online) {
    platform::NetworkStatus::shared().force(online ? platform::Reachability::Network : platform::Reachability::None);
}

void CloudStartFixture::StartRun() {
    runner_ = std::make_unique<engine::HeadlessRunner>();
    platform::PlatformOptions options;
    options.data_dir = dir_;
    options.assets_dir = std::filesystem::path(QUABON_SOURCE_DIR) / "data";
    options.headless = true;
    auto opened = platform::PlatformServices::open(options);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    platform_ = std::move(*opened);
    GamePlatform::Set(platform_.get());
    auto cloud = services::LocalCloud::open(platform_->data_folder(), platform_->secure_store());
    ASSERT_TRUE(cloud.ok()) << cloud.error().message;
    // The cloud must be in its final place before the doubles below take references into it.
    cloud_.emplace(std::move(*cloud));
    auth_ = std::make_unique<services::testing::ControlledCloudAuth>(*cloud_->auth);
    database_ = std::make_unique<services::testing::ControlledCloudDatabase>(*cloud_->database);
    CloudServices::Set(auth_.get(), database_.get());
    local_files_ = std::make_unique<services::LocalCloudFileStore>(platform_->data_folder());
    files_ = std::make_unique<CountingFileStore>(*local_files_);
    push_ = std::make_unique<services::LocalPushMessaging>(platform_->secure_store());
    // A member and not a pointer, so assigning a fresh one drops the events of the run before.
    analytics_ = RecordingAnalytics{};
    notifications_ = std::make_unique<services::RecordingNotifications>(opened_from_);
    CloudServices::SetOthers(files_.get(), push_.get(), &analytics_, notifications_.get());
    // A static outlives the run. Resetting it makes a restart within one process look like a new
    // launch.
    FirebaseScript::IsFirebaseInitialized = false;
    // The doubles exist by now and the cloud start has not begun, so a test can still set how they
    // answer it.
    if (prepare_) prepare_();

    FirebaseScript::OnProileInitilized.Add(static_cast<const void*>(this), "test",
                                           [this](bool status) { ready_events_.push_back(status); });
    auto manager = engine::GameObject::Create("GameManager");
    manager->AddComponent<QuietGameManager>();
    auto firebase = manager->AddComponent<FirebaseScript>();
    manager->AddComponent<AnalyticManager>();
    manager->AddComponent<LocalNotificationSender>();
    auto canvas = engine::GameObject::Create("Canvas");
    BuildConnectionRetryPopup(*firebase, *canvas);
    BuildPreviousDataPopup(*firebase, *canvas);
    firebase->InitFirebase();
}

void CloudStartFixture::EndRun() {
    // Makes a second call harmless, as when a test ends its run and TearDown does so again.
    if (!runner_) return;
    FirebaseScript::OnProileInitilized.Remove(static_cast<const void*>(this), "test");
    ready_events_.clear();
    runner_.reset();
    // Callbacks still queued run here, while the services they may use exist.
    engine::MainThreadQueue::instance().drain();
    CloudServices::Set(nullptr, nullptr);
    CloudServices::SetOthers(nullptr, nullptr, nullptr, nullptr);
    notifications_.reset();
    push_.reset();
    // Wrappers go before what they wrap: files_ before local_files_, then database_ and auth_
    // before cloud_.
    files_.reset();
    local_files_.reset();
    database_.reset();
    auth_.reset();
    cloud_.reset();
    GamePlatform::Set(nullptr);
    platform_.reset();
}

bool CloudStartFixture::RunUntil(const std::function<bool()>& condition, double seconds) {
    double end = runner_->clock().MonotonicSeconds() + seconds;
    // The condition is checked before the time, so one that already holds costs no frame and one
    // met by the last step still counts.
    while (!condition()) {
        if (runner_->clock().MonotonicSeconds() >= end) return false;
        runner_->Step();
    }
    return true;
}

nlohmann::json CloudStartFixture::CloudRecord() {
    auto value = cloud_->database->get_value("users/" + firebase().FirebaseID);
    runner_->RunFrames(2);
    return value->done() && value->value().ok() ? value->value().value() : nlohmann::json("unreadable");
}

}  // namespace quabon::testing
