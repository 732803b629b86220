// One frame of game logic on the largest career level (756) while the meteor shower's three
// meteors and three rockets fly. Nothing is painted: the figure is the game's own work per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "crossword/board_builder.h"
#include "crossword/grid_ui_script.h"
#include "crossword/in_game_effects.h"
#include "crossword/level_catalogue_reader.h"
#include "crossword/meteor.h"
#include "crossword/rocket.h"
#include "engine/headless_runner.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace {

quabon::crossword::CareerLevelController CareerLevel(int id) {
    std::ifstream in(std::string(QUABON_SOURCE_DIR) + "/data/levels/career.tsv");
    std::stringstream s;
    s << in.rdbuf();
    for (const auto& l : quabon::crossword::ReadCareerCatalogue(s.str()).levels)
        if (l.LevelID == id) return l;
    return {};
}

template <typename T>
int Count(engine::GameObject& root) {
    return static_cast<int>(root.GetComponentsInChildren<T>(false).size());
}

void BM_ShowerAndRocketsFrame_Career756(benchmark::State& state) {
    const auto level = CareerLevel(756);
    int meteors = 0, rockets = 0;
    for (auto _ : state) {
        ui::Input::Reset();
        ui::Screen::SetSize(540, 960);
        engine::HeadlessRunner run;
        ui::UISystem ui(run.engine());
        auto manager = engine::GameObject::Create("GameManager");
        auto gm = manager->AddComponent<quabon::GameManagerScript>();
        gm->SetEnabled(false);
        manager->AddComponent<quabon::AudioManagerScript>();
        gm->Current_Level = 800;
        gm->IsPlayedBefore = true;  // a replay: the shower runs whatever the saved progress
        gm->beesCount = 1;
        gm->rocketsCount = 1;
        auto o = quabon::BuildInGameBoard();
        o.board->PlayCareerLevel(level);
        // The grid scales in (1 s), the banner sends its meteors 1.6 s later, 0.3 s apart; the
        // rockets leave 0.15 s after their press, 0.3 s apart.
        run.RunSeconds(2.55);
        o.rocketEffects->Launch_Rockets();
        run.RunSeconds(0.80);
        meteors = Count<quabon::Meteor>(*o.effects->gameObject());
        rockets = Count<quabon::Rocket>(*o.rocketsParent->gameObject());
        constexpr int kFrames = 10;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) run.Step();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count() / kFrames);
        engine::Tweens::KillAll();
    }
    state.counters["meteors_in_flight"] = meteors;
    state.counters["rockets_in_flight"] = rockets;
}
BENCHMARK(BM_ShowerAndRocketsFrame_Career756)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
