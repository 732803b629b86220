// Speed of the career reward popup on the largest career level: the frame in which it opens, and
// one frame of its coin and star flights.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "career/career_level_reward_pop_up.h"
#include "career/career_levels_manager.h"
#include "app/scenes/in_game_screen.h"
#include "crossword/board_builder.h"
#include "crossword/grid_ui_script.h"
#include "crossword/level_catalogue_reader.h"
#include "crossword/reward_popups_manager.h"
#include "engine/headless_runner.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kLargestLevel = 756;  // the largest career grid

// The play screen with the largest level laid out; no platform services, so the store reads empty
// and writes nothing.
struct Screen {
    engine::HeadlessRunner run;
    ui::UISystem ui{run.engine()};
    engine::Ref<quabon::GameManagerScript> gm;
    quabon::InGameBoardObjects o;
    engine::Ref<engine::GameObject> popup;

    Screen() {
        ui::Input::Reset();
        ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
        auto manager = engine::GameObject::Create("GameManager");
        gm = manager->AddComponent<quabon::GameManagerScript>();
        gm->SetEnabled(false);
        manager->AddComponent<quabon::AudioManagerScript>();
        auto levels = manager->AddComponent<quabon::CareerLevelsManager>();
        std::ifstream in(std::string(QUABON_SOURCE_DIR) + "/data/levels/career.tsv");
        std::stringstream s;
        s << in.rdbuf();
        for (const auto& level : quabon::crossword::ReadCareerCatalogue(s.str()).levels) levels->Levels.push_back(level);
        o = quabon::BuildInGameScreen().board;
        run.Step();
        o.board->PlayCareerLevel(*levels->GetCareerLevelByID(kLargestLevel));
        run.RunSeconds(1.2);
        popup = o.rewardPopups->Level_Complete_Popup;
    }

    // What the dispatch does 1.5 s after the last word, and the frame that follows.
    void OpenFrame() {
        gm->Current_Level = kLargestLevel;
        quabon::Reward_Popups_Manager::Popup_Index = 2;
        o.rewardPopups->level_Completed_Animation();
        run.Step();
    }
    void Close() {
        engine::Tweens::KillAll();
        popup->SetActive(false);
        run.Step();
    }
};

void BM_FrameTheRewardPopupOpens(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        s.OpenFrame();
        state.PauseTiming();
        s.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameTheRewardPopupOpens)->Unit(benchmark::kMicrosecond);

void BM_FrameOfTheRewardAnimation(benchmark::State& state) {
    Screen s;
    s.OpenFrame();
    s.run.RunSeconds(1.2);  // the popup has scaled in; the coin flights run
    int frames = 0;
    for (auto _ : state) {
        s.run.Step();
        if (++frames == 60) {
            // Keep measuring inside the flights, not in the idle popup they end in.
            state.PauseTiming();
            s.Close();
            s.OpenFrame();
            s.run.RunSeconds(1.2);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FrameOfTheRewardAnimation)->Unit(benchmark::kMicrosecond);

}  // namespace
