// What a frame of a screen that nobody touches costs, screen by screen, in the whole game reached
// through the player's own taps: each iteration is one 60 Hz frame painted by the software renderer
// onto a 540 x 960 target, repainting only what changed, as the window does. Counters: the share of
// one core the frames take at 60 Hz, the share of frames that painted anything, and the pixels
// painted per frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "../common/game_bench_session.h"
#include "app/input_replay.h"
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

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Plays a walk of player input (the replay lines of `quabon --input`) to its end, then `settle`
// seconds more; the line that failed, if one did.
std::optional<std::string> Walk(engine::HeadlessRunner& runner, const std::string& lines, double settle) {
    std::optional<app::InputReplay::Error> error;
    app::InputReplay replay = app::InputReplay::Parse(lines, error);
    const double start = runner.clock().MonotonicSeconds();
    while (!error && !replay.Finished()) {
        if (!replay.BeforeFrame(runner.clock().MonotonicSeconds() - start, error)) break;
        runner.Step();
    }
    if (error) return error->text();
    runner.RunSeconds(settle);
    return std::nullopt;
}

// A fresh player (a first start: career level 1 with its guide), or a returning one at level 40 on
// the home screen, walked to a screen.
std::unique_ptr<bench::GameBenchSession> OpenScreen(bool fresh, const std::string& walk, std::filesystem::path& dir,
                                                    std::string& failed) {
    std::unique_ptr<bench::GameBenchSession> game;
    if (fresh) {
        dir = std::filesystem::temp_directory_path() / ("quabon-idle-bench-" + std::to_string(std::random_device{}()));
        game = std::make_unique<bench::GameBenchSession>(dir, /*offline=*/false);
        if (!game->runner->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("GridCanvas")); }, 3000))
            return nullptr;
        game->runner->RunSeconds(2);
    } else {
        game = bench::ReturningPlayerAtHome("quabon-idle-bench", 40, dir);
        if (!game) return nullptr;
    }
    if (auto line = Walk(*game->runner, walk, 4)) {
        failed = "the walk stopped at " + *line;
        return nullptr;
    }
    return game;
}

void BM_IdleScreenFrame(benchmark::State& state, bool fresh, const std::string& walk) {
    engine::Log::set_min_level(engine::LogLevel::Error);
    std::filesystem::path dir;
    {
        std::string failed = "the screen did not open";
        auto game = OpenScreen(fresh, walk, dir, failed);
        if (!game) {
            state.SkipWithError(failed.c_str());
        } else {
            auto catalogue = std::make_shared<draw::SpriteCatalogue>();
            catalogue->load_file(std::string(QUABON_SOURCE_DIR) + "/data/sprites/catalogue.json");
            draw::OffscreenRenderer renderer(540, 960, catalogue);
            renderer.set_incremental(true);
            ui::Screen::SetSize(540, 960);
            draw::UiPainter painter(renderer);
            game->ui->SetPainter(&painter);
            game->runner->RunFrames(30);  // the first frames fill the caches
            const std::uint64_t painted_before = game->ui->framesPainted();
            long long pixels = 0;
            long frames = 0;
            const double cpu_before = ProcessCpuSeconds();
            for (auto _ : state) {
                const std::uint64_t before = game->ui->framesPainted();
                game->runner->Step();
                if (game->ui->framesPainted() != before) pixels += renderer.painted_pixels();
                ++frames;
            }
            const double cpu = ProcessCpuSeconds() - cpu_before;
            state.counters["cpu_percent_at_60hz"] = 100 * 60 * cpu / static_cast<double>(frames);
            state.counters["painted_frames_percent"] =
                100 * static_cast<double>(game->ui->framesPainted() - painted_before) / static_cast<double>(frames);
            state.counters["pixels_per_frame"] = static_cast<double>(pixels) / static_cast<double>(frames);
            game->ui->SetPainter(nullptr);
        }
    }
    platform::NetworkStatus::shared().set_offline(false);
    std::filesystem::remove_all(dir);
}

// Each screen a player can leave the device on, and the taps that reach it.
BENCHMARK_CAPTURE(BM_IdleScreenFrame, CareerLevel1, true, "wait 1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleScreenFrame, Home, false, "wait 1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleScreenFrame, PrizeWheelPage, false, "tap SpinnerBtn\nwait 2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleScreenFrame, DailyPage, false, "tap DailyBtn\nwait 2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleScreenFrame, DailyLevel, false, "tap DailyBtn\nwait 1.5\ntap PlayButton\nwait 3")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleScreenFrame, CustomBuilder, false, "tap OnlineBtn\nwait 1.5\ntap CustomBuilt\nwait 2")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleScreenFrame, LookUpPopup, true, "spell cat\nwait 0.8\nspell act\nwait 7\ntap DictionaryBtn\nwait 3")
    ->Unit(benchmark::kMillisecond);

}  // namespace
