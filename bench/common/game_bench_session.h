#pragma once

// The whole game on a data folder for a benchmark: the embedded cloud (no server), offline but for a
// first start's sign-in, settings at a closed loopback port, no app-open ad, the reference screen, a
// headless engine with its UI.

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/game_session.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/device/network_status.h"
#include "platform/storage/key_value_store.h"

namespace bench {

struct GameBenchSession {
    std::unique_ptr<quabon::GameSession> session;
    std::unique_ptr<engine::HeadlessRunner> runner;
    std::unique_ptr<ui::UISystem> ui;

    // A first start signs in, which takes the internet (the embedded cloud's own, on this device).
    explicit GameBenchSession(const std::filesystem::path& dir, bool offline = true) {
        quabon::GameSession::Options options;
        options.data_dir = dir;
        options.cloud_backend = "local";
        session = std::move(*quabon::GameSession::Open(options));
        session->platform().settings().set("remote_settings_host", "http://127.0.0.1:9");
        session->platform().settings().set("ads_app_open", "0");
        platform::NetworkStatus::shared().set_offline(offline);
        ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
        runner = std::make_unique<engine::HeadlessRunner>();
        ui = std::make_unique<ui::UISystem>(runner->engine());
        session->Start();
    }
    ~GameBenchSession() {
        ui.reset();
        runner.reset();
        session.reset();
    }
};

// A fresh data folder under the temporary folder whose player has started once and is then put at
// `level`, and the game started on it, on the home screen; none when the home screen did not open.
inline std::unique_ptr<GameBenchSession> ReturningPlayerAtHome(const std::string& name, int level,
                                                               std::filesystem::path& dir) {
    dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(std::random_device{}()));
    {
        GameBenchSession first(dir, /*offline=*/false);
        first.runner->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("GridCanvas")); }, 3000);
        first.runner->RunFrames(30);
    }
    if (auto store = platform::KeyValueStore::open(dir / "prefs.db")) {
        (*store)->set_int("Current_Level", level);
        (void)(*store)->save();
    }
    auto home = std::make_unique<GameBenchSession>(dir);
    if (!home->runner->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }, 3000)) {
        home.reset();
        std::filesystem::remove_all(dir);
        return nullptr;
    }
    home->runner->RunSeconds(1);
    return home;
}

}  // namespace bench
