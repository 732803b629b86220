// The daily page of a returning player at level 20 (game logic, no drawing): one frame while the
// milestone track scrolls from tile to tile, and the countdown's own frame with its allocations.
#include <benchmark/benchmark.h>

#include "../common/game_bench_session.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <random>

#include "app/game_manager_script.h"
#include "app/game_session.h"
#include "app/paging_controller.h"
#include "app/ui_manageer.h"
#include "daily/daily_challenge_timer.h"
#include "daily/daily_challenge_ui.h"
#include "daily/daily_lock.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/device/network_status.h"
#include "platform/storage/key_value_store.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Kept out of line, with the deletes below: inlined into the benchmarks' static set-up, the compiler
// pairs malloc and free with a `new` and `delete` it does not know are ours and warns.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Session = bench::GameBenchSession;

// A returning player's data folder at level 20, on the daily page once `body` gets the session.
template <typename Body>
void OnTheDailyPage(benchmark::State& state, Body body) {
    engine::Log::set_min_level(engine::LogLevel::Error);
    std::filesystem::path dir;
    {
        auto home_session = bench::ReturningPlayerAtHome("quabon-daily-bench", 20, dir);
        if (!home_session) return state.SkipWithError("the home screen did not open");
        Session& home = *home_session;
        auto* menu = engine::GameObject::Find("UI_Manager")->GetComponent<quabon::UI_Manageer>().get();
        menu->Swiper->GoToSuitableMode(2, false, false);
        home.runner->RunSeconds(2);
        body(home, *menu->DailyUI);
    }
    platform::NetworkStatus::shared().set_offline(false);
    std::filesystem::remove_all(dir);
}

void BM_MilestoneTrackScrollFrame(benchmark::State& state) {
    OnTheDailyPage(state, [&](Session& home, quabon::Daily_Challenge_UI& page) {
        bool right = true;
        for (auto _ : state) {
            if (!page.isMoving) {
                state.PauseTiming();
                const float x = page.MileStoneScroll->transform()->localPosition().x;
                if (x <= -5010) right = false;
                if (x >= 5000) right = true;
                right ? page.RightArrowOnClick(false) : page.LeftArrowOnClick(false);
                state.ResumeTiming();
            }
            home.runner->Step();
        }
    });
}
BENCHMARK(BM_MilestoneTrackScrollFrame)->Unit(benchmark::kMicrosecond);

// The countdown's Update, a frame of clock time apart, with the heap allocations it makes.
void BM_DailyCountdownFrame(benchmark::State& state) {
    OnTheDailyPage(state, [&](Session& home, quabon::Daily_Challenge_UI& page) {
        auto& game = *quabon::GameManagerScript::Instance;
        game.LastTime = quabon::DailyLockFrom(engine::WallClock::UtcNow());
        page.CheckDailyChallengeStatus();
        home.runner->RunFrames(2);
        auto& timer = *page.TimerScript;
        auto& clock = home.runner->clock();
        long long frames = 0;
        const long long before = g_allocations.load();
        long long before_rearm = 0, rearm_allocations = 0;
        for (auto _ : state) {
            if (!timer.gameObject()->activeSelf()) {
                // A day of frames has run the lock out: a new one, outside the count.
                state.PauseTiming();
                before_rearm = g_allocations.load();
                game.LastTime = quabon::DailyLockFrom(engine::WallClock::UtcNow());
                page.CheckDailyChallengeStatus();
                rearm_allocations += g_allocations.load() - before_rearm;
                state.ResumeTiming();
            }
            clock.SetUtcNow(clock.UtcNow() + std::chrono::microseconds(16667));
            timer.Update();
            ++frames;
        }
        state.counters["allocations_per_frame"] =
            static_cast<double>(g_allocations.load() - before - rearm_allocations) / static_cast<double>(frames ? frames : 1);
    });
}
BENCHMARK(BM_DailyCountdownFrame);

// A whole frame of the daily page while the countdown runs.
void BM_DailyPageCountdownWholeFrame(benchmark::State& state) {
    OnTheDailyPage(state, [&](Session& home, quabon::Daily_Challenge_UI& page) {
        quabon::GameManagerScript::Instance->LastTime = quabon::DailyLockFrom(engine::WallClock::UtcNow());
        page.CheckDailyChallengeStatus();
        home.runner->RunFrames(2);
        for (auto _ : state) home.runner->Step();
    });
}
BENCHMARK(BM_DailyPageCountdownWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
