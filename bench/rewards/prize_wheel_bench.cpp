// One frame of the home prize wheel's spin (game logic, no drawing): a returning player at level 40
// on the wheel page, a shuffle started before each run of frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "app/game_manager_script.h"
#include "app/game_session.h"
#include "app/paging_controller.h"
#include "app/ui_manageer.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/device/network_status.h"
#include "platform/storage/key_value_store.h"
#include "rewards/spinner.h"

namespace {

struct Session {
    std::unique_ptr<quabon::GameSession> session;
    std::unique_ptr<engine::HeadlessRunner> runner;
    std::unique_ptr<ui::UISystem> ui;

    explicit Session(const std::filesystem::path& dir) {
        quabon::GameSession::Options options;
        options.data_dir = dir;
        session = std::move(*quabon::GameSession::Open(options));
        session->platform().settings().set("remote_settings_host", "http://127.0.0.1:9");
        session->platform().settings().set("ads_app_open", "0");
        platform::NetworkStatus::shared().set_offline(true);
        ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
        runner = std::make_unique<engine::HeadlessRunner>();
        ui = std::make_unique<ui::UISystem>(runner->engine());
        session->Start();
    }
    ~Session() {
        ui.reset();
        runner.reset();
        session.reset();
    }
};

void BM_PrizeWheelSpinFrame(benchmark::State& state) {
    engine::Log::set_min_level(engine::LogLevel::Error);
    const auto dir = std::filesystem::temp_directory_path() / ("quabon-wheel-bench-" + std::to_string(std::random_device{}()));
    {
        Session first(dir);
        first.runner->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("GridCanvas")); }, 3000);
        first.runner->RunFrames(30);
    }
    if (auto store = platform::KeyValueStore::open(dir / "prefs.db")) {
        (*store)->set_int("Current_Level", 40);
        (void)(*store)->save();
    }
    {
        Session home(dir);
        if (!home.runner->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }, 3000))
            return state.SkipWithError("the home screen did not open");
        home.runner->RunSeconds(1);
        auto* menu = engine::GameObject::Find("UI_Manager")->GetComponent<quabon::UI_Manageer>().get();
        auto& wheel = *menu->SpinScript;
        auto& game = *quabon::GameManagerScript::Instance;
        menu->Swiper->GoToSuitableMode(3, false, false);
        home.runner->RunSeconds(2);
        for (auto _ : state) {
            if (!wheel.Spinning()) {
                state.PauseTiming();
                // A new shuffle once the last one's pick phase is reached: the pick is skipped.
                quabon::Spinner_Tray::Clickable = false;
                game.spinerCount = 5;
                wheel.Speed_Rotation();
                state.ResumeTiming();
            }
            home.runner->Step();
        }
    }
    platform::NetworkStatus::shared().set_offline(false);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrizeWheelSpinFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
