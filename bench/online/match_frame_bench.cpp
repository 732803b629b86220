// One frame of a match on the board (game logic, no drawing): the largest 8-letter level of the
// catalogue against a human, the clock running, and each frame a cell code and a count received
// from the other device, the opponent's cells recoloured.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "app/game_manager_script.h"
#include "app/game_session.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "online/online_grid_ui_script.h"
#include "online/online_levels_manager.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"
#include "platform/device/network_status.h"

namespace {

// Opens a real session in a temporary folder, waits for the home scene, starts an online match
// directly through the game manager and then times single frames of it. Everything up to the loop
// is untimed setup.
void BM_MatchFrame(benchmark::State& state) {
    engine::Log::set_min_level(engine::LogLevel::Error);
    // A random suffix gives each run a folder of its own, so no saved data from an earlier run is
    // picked up.
    const auto dir = std::filesystem::temp_directory_path() / ("quabon-match-bench-" + std::to_string(std::random_device{}()));
    {
        quabon::GameSession::Options options;
        options.data_dir = dir;
        options.cloud_backend = "local";
        auto session = std::move(*quabon::GameSession::Open(options));
        // These settings and the offline flag are set before Start(), so that they already hold
        // when the session starts.
        session->platform().settings().set("remote_settings_host", "http://127.0.0.1:9");
        session->platform().settings().set("ads_app_open", "0");
        platform::NetworkStatus::shared().set_offline(true);
        ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
        auto runner = std::make_unique<engine::HeadlessRunner>();
        auto ui = std::make_unique<ui::UISystem>(runner->engine());
        session->Start();
        runner->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("GridCanvas")); }, 3000);
        runner->RunUntil([] { return quabon::GameManagerScript::Instance->IsGameSceneLoaded; }, 3000);
        runner->RunFrames(30);

        // Points into the manager's Levels, so that list must not change before LoadOnlineLevel
        // has been given the level. On equal areas the first level found stays, as the comparison
        // is strict.
        const quabon::OnlineLevelController* largest = nullptr;
        for (const auto& level : quabon::OnlineLevelsManager::Instance->Levels)
            if (level.LevelCharacters.size() == 8 &&
                (!largest || level.GridWidth * level.GridLength > largest->GridWidth * largest->GridLength))
                largest = &level;
        if (!largest) return state.SkipWithError("no 8-letter level");
        auto& gm = *quabon::GameManagerScript::Instance;
        gm.IsOpponent = true;
        gm.onlineLevelType = "purple";
        // Both counts match the 8 letters the search above filtered on; change them together.
        gm.OnlineLevelWheel = gm.OnlineLevelLettersCount = 8;
        auto room = engine::GameObject::Create("Room")->AddComponent<quabon::PhotonRoom>();
        gm.LoadOnlineLevel(largest->GridLength, largest->GridWidth, largest->LevelCharacters, largest->GridWords);
        // The match is ready once the grid script exists and its rows are filled; the Rows test is
        // reached just when Instance is set.
        if (!runner->RunUntil([] { return quabon::OnlineGridUIScript::Instance && !quabon::OnlineGridUIScript::Instance->Rows.empty(); }, 3000))
            return state.SkipWithError("the match did not start");
        runner->RunSeconds(1.2);
        auto& board = *quabon::OnlineGridUIScript::Instance;
        const int rows = board.length, columns = board.width;
        int i = 0;
        for (auto _ : state) {
            // Walks the board cell by cell, row after row, and starts again at the end. On a board
            // of 9 columns n = 20 gives the code "2,2", as 20 / 9 and 20 % 9 are both 2.
            const int n = i++ % (rows * columns);
            room->RecieveTileCode(std::to_string(n / columns) + "," + std::to_string(n % columns));
            // The modulus is one more than the number of words, so the count runs from 0 up to all
            // words found.
            room->SendCount(n % (board.numberOfWordsInTheGrid + 1));
            runner->Step();
        }
        state.counters["cells"] = rows * columns;
        // The UI was built on the runner's engine, so it goes first. The enclosing block then ends
        // the session before its folder is deleted.
        ui.reset();
        runner.reset();
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
