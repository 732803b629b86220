// The home screen of a returning player at level 40: loading "MainScene" from "InGame", one frame
// of a page swipe, and one off-screen frame drawn at 540 x 960.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/game_manager_script.h"
#include "app/game_session.h"
#include "app/paging_controller.h"
#include "app/ui_manageer.h"
#include "../common/game_bench_session.h"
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

namespace {

bool OnHome() {
    return engine::GameObject::Find("UI_Manager") && quabon::GameManagerScript::Instance &&
           !quabon::GameManagerScript::Instance->IsGameSceneLoaded;
}

// A returning player at level 40 on the home screen, offline.
class HomeRun {
public:
    HomeRun() {
        engine::Log::set_min_level(engine::LogLevel::Error);
        game_ = bench::ReturningPlayerAtHome("quabon-home-bench", 40, dir_);
        if (game_) {
            runner = game_->runner.get();
            ui = game_->ui.get();
            ok = OnHome();
        }
    }
    ~HomeRun() {
        game_.reset();
        platform::NetworkStatus::shared().set_offline(false);
        std::filesystem::remove_all(dir_);
    }

    quabon::UI_Manageer* menu() const {
        auto object = engine::GameObject::Find("UI_Manager");
        return object ? object->GetComponent<quabon::UI_Manageer>().get() : nullptr;
    }

    engine::HeadlessRunner* runner = nullptr;
    ui::UISystem* ui = nullptr;
    bool ok = false;

private:
    std::filesystem::path dir_;
    std::unique_ptr<bench::GameBenchSession> game_;
};

void BM_LoadMainSceneFromInGame(benchmark::State& state) {
    HomeRun home;
    if (!home.ok) return state.SkipWithError("the home screen did not open");
    auto& game = *quabon::GameManagerScript::Instance;
    for (auto _ : state) {
        state.PauseTiming();
        game.StartRoutine(game.LoadScene("InGame"));
        home.runner->RunUntil([&] { return game.IsGameSceneLoaded; }, 1000);
        home.runner->RunFrames(3);
        state.ResumeTiming();
        // As leaving a level does: the scene change, then its flag.
        game.StartRoutine(game.LoadScene("MainScene"));
        game.returnFromIngameToCampign = true;
        home.runner->RunUntil(OnHome, 1000);
        home.runner->Step();  // the home screen's first frame
    }
}
BENCHMARK(BM_LoadMainSceneFromInGame)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

void BM_PageSwipeFrame(benchmark::State& state) {
    HomeRun home;
    if (!home.ok) return state.SkipWithError("the home screen did not open");
    auto* swiper = home.menu()->Swiper.get();
    bool right = false;
    for (auto _ : state) {
        if (!swiper->isSwiping) {
            state.PauseTiming();
            // Back and forth between the career and the online pages.
            swiper->SlidePages(right);
            right = !right;
            state.ResumeTiming();
        }
        home.runner->Step();
    }
}
BENCHMARK(BM_PageSwipeFrame)->Unit(benchmark::kMicrosecond);

void BM_OffscreenHomeFrame(benchmark::State& state) {
    HomeRun home;
    if (!home.ok) return state.SkipWithError("the home screen did not open");
    auto catalogue = std::make_shared<draw::SpriteCatalogue>();
    catalogue->load_file(std::string(QUABON_SOURCE_DIR) + "/data/sprites/catalogue.json");
    draw::OffscreenRenderer renderer(540, 960, catalogue);
    if (!renderer.ok()) return state.SkipWithError("no off-screen renderer");
    ui::Screen::SetSize(540, 960);
    draw::UiPainter painter(renderer);
    home.ui->SetPainter(&painter);
    home.runner->Step();  // the first frame fills the caches
    for (auto _ : state) {
        // A frame in which nothing changed paints nothing: each one is asked to paint in full.
        home.ui->RequestRepaint();
        home.runner->Step();
    }
    home.ui->SetPainter(nullptr);
}
BENCHMARK(BM_OffscreenHomeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
