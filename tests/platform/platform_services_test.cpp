/*
 * Opens the whole set of services in a temporary data folder, offline and headless, and uses
 * several of them together. The inner scope destroys the services before the files they leave
 * behind are checked, and the store is then opened again to read back what was set.
 */
#include <gtest/gtest.h>

#include "engine/main_thread_queue.h"
#include "platform/platform_services.h"
#include "temp_dir.h"

namespace platform {
namespace {

TEST(PlatformServicesTest, OpensEveryServiceInTheDataFolderAndOfflineReachesEveryCaller) {
    TempDir dir;
    PlatformOptions options;
    options.data_dir = dir / "data";
    options.offline = true;
    options.headless = true;
    {
        auto services = PlatformServices::open(options);
        ASSERT_TRUE(services.ok()) << services.error().message;
        auto& p = **services;
        EXPECT_EQ(p.network().reachability(), Reachability::None);
        EXPECT_EQ(NetworkStatus::shared().reachability(), Reachability::None);
        auto answer = p.http().get(p.settings().string(setting::remote_settings_host) + "/api/settings/get.abstract.php");
        // The answer is delivered through the main thread queue, so it has to be drained before
        // done() is true.
        engine::MainThreadQueue::instance().drain();
        ASSERT_TRUE(answer->done());
        EXPECT_EQ(answer->value().failure, HttpFailure::Offline);

        p.store().set_int("Current_Level", 3);
        EXPECT_TRUE(p.clips().clip("InGameClips/Wrong"));
        p.effects().play_one_shot(p.clips().clip("Click"));
        // The cast to a reference throws if headless mode gave another backend, which fails the
        // test; the one event is the click played above.
        EXPECT_EQ(dynamic_cast<SilentAudioBackend&>(p.audio_backend()).events().size(), 1u);
        p.localization().start("ar");
        EXPECT_EQ(p.localization().current_language(), "ar");
    }
    // The offline option also reached the process-wide status, which outlives the services; left
    // on, it would affect later tests.
    NetworkStatus::shared().set_offline(false);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "prefs.db"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "quabon.log"));
    auto store = KeyValueStore::open(dir / "data" / "prefs.db");
    // No save is called above, so the value must have been written by the time the services were
    // gone.
    EXPECT_EQ((*store)->get_int("Current_Level"), 3);
}

}  // namespace
}  // namespace platform
