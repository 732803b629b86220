// One frame of the home prize wheel's spin (game logic, no drawing): a returning player at level 40
// on the wheel page, a shuffle started before each run of frames.
#include <benchmark/benchmark.h>

#include "../common/game_bench_session.h"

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

using Session = bench::GameBenchSession;

void BM_PrizeWheelSpinFrame(benchmark::State& state) {
    engine::Log::set_min_level(engine::LogLevel::Error);
    std::filesystem::path dir;
    {
        auto home_session = bench::ReturningPlayerAtHome("quabon-wheel-bench", 40, dir);
        if (!home_session) return state.SkipWithError("the home screen did not open");
        Session& home = *home_session;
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
