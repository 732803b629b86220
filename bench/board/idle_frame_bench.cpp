// What a frame costs when nothing changes, and what the window loop spends on a static screen.
// Each screen is one registration of a builder; the loop runs on the real clock with a painter that
// returns at once, so the figures are the game's own work.
#include <benchmark/benchmark.h>

#include <time.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "crossword/board_builder.h"
#include "crossword/grid_ui_script.h"
#include "crossword/level_catalogue_reader.h"
#include "engine/frame_pacer.h"
#include "engine/headless_runner.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace {

// Draws nothing and counts the frames it was given.
class CountingPainter final : public ui::Painter {
public:
    long frames = 0;
    void BeginFrame() override {}
    void DrawSprite(const ui::SpriteDraw&) override {}
    void DrawText(const ui::TextDraw&) override {}
    void DrawLine(const ui::LineDraw&) override {}
    void SetClip(const std::optional<engine::Rect>&) override {}
    void EndFrame() override { ++frames; }
    const ui::TextMeasurer& measurer() const override { return measurer_; }

private:
    ui::EstimateTextMeasurer measurer_;
};

quabon::crossword::CareerLevelController CareerLevel(int id) {
    std::ifstream in(std::string(QUABON_SOURCE_DIR) + "/data/levels/career.tsv");
    std::stringstream s;
    s << in.rdbuf();
    for (const auto& l : quabon::crossword::ReadCareerCatalogue(s.str()).levels)
        if (l.LevelID == id) return l;
    return {};
}

// The InGame level screen on a career level, past the tutorial, without platform services.
void BuildLevelScreen(int level) {
    auto manager = engine::GameObject::Create("GameManager");
    auto gm = manager->AddComponent<quabon::GameManagerScript>();
    gm->SetEnabled(false);
    manager->AddComponent<quabon::AudioManagerScript>();
    gm->Current_Level = level;
    gm->IsPlayedBefore = true;
    quabon::BuildInGameBoard().board->PlayCareerLevel(CareerLevel(level));
}

// One screen, built on an engine whose clock is `clock` (a test clock, or the system's).
struct ScreenRun {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<ui::UISystem> ui;
    CountingPainter painter;
    ScreenRun(engine::Clock& clock, const std::function<void()>& build) {
        ui::Input::Reset();
        ui::Screen::SetSize(540, 960);
        engine = std::make_unique<engine::Engine>(clock);
        ui = std::make_unique<ui::UISystem>(*engine);
        ui->SetPainter(&painter);
        build();
    }
    ~ScreenRun() {
        ui.reset();
        engine.reset();
    }
};

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One frame of a screen that has settled (its reveal is over) and that nobody touches.
void BM_UnchangedFrame(benchmark::State& state, std::function<void()> build) {
    engine::TestClock clock;
    ScreenRun run(clock, build);
    for (int i = 0; i < 300; ++i) {  // five seconds: every reveal and scale-in is over
        clock.Advance(1.0 / 60);
        run.engine->Tick();
    }
    long painted = run.painter.frames;
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        run.engine->Tick();
    }
    state.counters["frames_painted"] = static_cast<double>(run.painter.frames - painted);
}
BENCHMARK_CAPTURE(BM_UnchangedFrame, LevelScreen_Career756, [] { BuildLevelScreen(756); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UnchangedFrame, LevelScreen_Career5, [] { BuildLevelScreen(5); })->Unit(benchmark::kMillisecond);

// The window loop on the real clock: tick, paint when something changed, sleep to the 60 Hz cap.
// Reports the share of one core the process used and the frames ticked and painted per second.
void RunLoop(benchmark::State& state, const std::function<void()>& build, double settle_seconds, double seconds) {
    for (auto _ : state) {
        engine::SystemClock clock;
        ScreenRun run(clock, build);
        engine::FramePacer pacer(clock, 60);
        auto loop = [&](double for_seconds, long& ticks) {
            double end = clock.MonotonicSeconds() + for_seconds;
            while (clock.MonotonicSeconds() < end) {
                run.engine->Tick();
                ++ticks;
                pacer.WaitForNextFrame();
            }
        };
        long settle_ticks = 0, ticks = 0;
        loop(settle_seconds, settle_ticks);
        long painted_before = run.painter.frames;
        double cpu0 = ProcessCpuSeconds(), wall0 = clock.MonotonicSeconds();
        loop(seconds, ticks);
        double cpu = ProcessCpuSeconds() - cpu0, wall = clock.MonotonicSeconds() - wall0;
        state.counters["cpu_percent_of_one_core"] = 100 * cpu / wall;
        state.counters["ticks_per_second"] = static_cast<double>(ticks) / wall;
        state.counters["paints_per_second"] = static_cast<double>(run.painter.frames - painted_before) / wall;
    }
}

// A static level screen over 10 s, after its reveal.
void BM_IdleWindowLoop(benchmark::State& state) { RunLoop(state, [] { BuildLevelScreen(5); }, 3, 10); }
BENCHMARK(BM_IdleWindowLoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The first second of the same screen, while the board reveals itself.
void BM_RevealWindowLoop(benchmark::State& state) { RunLoop(state, [] { BuildLevelScreen(5); }, 0, 1); }
BENCHMARK(BM_RevealWindowLoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
