// From the start of a run (services opened on a fresh data folder) to the first frame of "InGame".
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "app/game_session.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/scene_manager.h"

namespace {

// Each iteration is a complete start on a folder of its own. The timed span runs from building the
// options to the frame after the scene load, while naming the folder, tearing down and deleting
// are left out.
void BM_StartToFirstInGameFrame(benchmark::State& state) {
    engine::Log::set_min_level(engine::LogLevel::Error);
    std::random_device rd;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::filesystem::temp_directory_path() / ("quabon-bench-" + std::to_string(rd()));
        state.ResumeTiming();
        {
            quabon::GameSession::Options options;
            options.data_dir = dir;
            options.cloud_backend = "local";  // these runs have no quabon-server
            auto session = quabon::GameSession::Open(options);
            if (!session) {
                // SkipWithError only marks the run as failed, so the break is needed to leave the
                // loop before the empty session is used.
                state.SkipWithError(session.error().message.c_str());
                break;
            }
            (*session)->platform().settings().set("remote_settings_host", "http://127.0.0.1:9");
            engine::HeadlessRunner runner;
            bool in_game = false;
            // The address of in_game is also the key for removing the listener, which must happen
            // before the flag goes out of scope because the lambda writes to it.
            engine::SceneManager::sceneLoaded.Add(&in_game, "bench", [&](engine::Scene s, engine::LoadSceneMode) {
                if (s.name() == "InGame") in_game = true;
            });
            (*session)->Start();
            int frames = 0;
            while (!in_game && frames++ < 100000) runner.Step();
            runner.Step();  // the first frame of "InGame"
            engine::SceneManager::sceneLoaded.Remove(&in_game, "bench");
            // The clock stops before the block closes, so destroying the runner and then the
            // session goes untimed, and both are gone before the folder is deleted.
            state.PauseTiming();
        }
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
}
// Fixed counts give 15 starts in each of 3 repetitions, 45 in all.
BENCHMARK(BM_StartToFirstInGameFrame)->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(3);

}  // namespace
