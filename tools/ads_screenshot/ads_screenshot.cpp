// Draws one of the rewards screens of a returning player (level 40, online, ads that always load)
// into a PNG:
//   ads_screenshot OUT.png DATA_DIR wheel|rewarded|topup
// DATA_DIR is made when empty.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_manager_script.h"
#include "app/game_session.h"
#include "app/paging_controller.h"
#include "online/online_ui_script.h"
#include "online/choose_difficulty_script.h"
#include "online/online_invitation_rejection.h"
#include "online/round_invitation_script.h"
#include "app/ui_manageer.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/device/network_status.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/sprite_catalogue.h"
#include "platform/draw/ui_painter.h"
#include "platform/storage/key_value_store.h"
#include "rewards/ad_manager.h"
#include "rewards/spinner.h"
#include "rewards/tokens_script_in_main_scene.h"

namespace {
// Prepares a player in the data folder, brings up one rewards screen and saves a single frame of
// it. The work takes two sessions: the first runs only when the folder has no prefs.db, so that
// one exists, and the level is then written straight into that store. The second session reads the
// edited store, and everything drawn comes from it. OpenSession serves both, changing the ad and
// remote settings before the caller starts the session, and returns null after printing the error
// when the folder does not open.
std::unique_ptr<quabon::GameSession> OpenSession(const std::string& dir) {
    quabon::GameSession::Options options;
    options.data_dir = dir;
    auto session = quabon::GameSession::Open(options);
    if (!session) {
        std::fprintf(stderr, "%s\n", session.error().message.c_str());
        return nullptr;
    }
    auto& settings = (*session)->platform().settings();
    settings.set("ads_load_failure_rate", "0");
    settings.set("ads_load_latency_ms", "300");
    settings.set("ads_app_open", "0");
    settings.set("remote_settings_host", "http://127.0.0.1:9");
    return std::move(*session);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: ads_screenshot OUT.png DATA_DIR wheel|rewarded|topup\n");
        return 2;
    }
    engine::Log::set_min_level(engine::LogLevel::Error);
    const std::string dir = argv[2], what = argv[3];
    if (!std::filesystem::exists(std::filesystem::path(dir) / "prefs.db")) {
        auto first = OpenSession(dir);
        if (!first) return 1;
        // Declared after the session, so at the end of this block the runner goes first and the
        // session last, before the store is opened below.
        engine::HeadlessRunner run;
        first->Start();
        run.RunUntil([] { return static_cast<bool>(engine::GameObject::Find("GridCanvas")); }, 3000);
        run.RunFrames(30);
    }
    {
        // Runs on an old folder too, so the level is 40 again on each run. The block closes the
        // store before the next session opens the same file.
        auto store = platform::KeyValueStore::open(std::filesystem::path(dir) / "prefs.db");
        if (!store) return 1;
        (*store)->set_int("Current_Level", 40);
        (*store)->save();
    }
    auto session = OpenSession(dir);
    if (!session) return 1;
    auto catalogue = std::make_shared<draw::SpriteCatalogue>();
    catalogue->load_file(std::string(QUABON_SOURCE_DIR) + "/data/sprites/catalogue.json");
    draw::OffscreenRenderer renderer(540, 960, catalogue);
    if (!renderer.ok()) return 1;
    ui::Screen::SetSize(540, 960);
    engine::HeadlessRunner run;
    ui::UISystem ui(run.engine());
    draw::UiPainter painter(renderer);
    session->Start();
    if (!run.RunUntil([] { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }, 3000)) {
        std::fprintf(stderr, "the home screen did not open\n");
        return 1;
    }
    platform::NetworkStatus::shared().set_offline(false);
    run.RunSeconds(2);
    auto menu = engine::GameObject::Find("UI_Manager")->GetComponent<quabon::UI_Manageer>();
    auto& gm = *quabon::GameManagerScript::Instance;
    if (what == "wheel") {
        // Set on the live game manager, after start-up, so the value is in place when the page
        // opens.
        gm.spinerCount = 2;
        menu->Swiper->GoToSuitableMode(3, false, false);
        run.RunSeconds(2);
        menu->SpinScript->Speed_Rotation();
        run.RunSeconds(1.6);  // caps closed, the wheel at full speed
    } else if (what == "rewarded") {
        quabon::ADManager::ShowADForCoin();
        // Longer than the 300 ms load latency set in OpenSession, so the ad has loaded by the time
        // of the picture.
        run.RunSeconds(1.5);
    } else if (what == "topup") {
        gm.coinsCount = 45;
        menu->TokensPopup->Show(menu->Invitation.get(), 1, "friend-1", "purple");
        run.RunSeconds(0.5);
    } else {
        std::fprintf(stderr, "unknown screen %s\n", what.c_str());
        return 2;
    }
    // The painter is attached only now: all the waiting above runs undrawn, and this one step
    // paints the frame that is saved.
    ui.SetPainter(&painter);
    run.Step();
    std::string error = renderer.save_png(argv[1]);
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return error.empty() ? 0 : 1;
}
