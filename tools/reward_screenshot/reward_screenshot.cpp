// Draws the reward popup of career level 20 once its rewards are shown, and the prize wheel its spin
// card opens, into two PNGs:
//   reward_screenshot POPUP.png WHEEL.png
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "career/career_level_reward_pop_up.h"
#include "career/career_levels_manager.h"
#include "app/scenes/in_game_screen.h"
#include "career/career_reward_table.h"
#include "crossword/board_builder.h"
#include "crossword/grid_ui_script.h"
#include "crossword/level_catalogue_reader.h"
#include "crossword/reward_popups_manager.h"
#include "engine/headless_runner.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/sprite_catalogue.h"
#include "platform/draw/ui_painter.h"
#include "platform/platform_services.h"
#include "tools/common/offscreen_shot.h"

// Builds the in-game screen without a window, plays one career level on it, and lets simulated
// time run until first the popup and then the wheel can be saved. Each save returns an error text,
// empty on success, and that text decides the exit code: 0 when both pictures are written, 1 when
// setup or a save fails, 2 when a path is missing.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: reward_screenshot POPUP.png WHEEL.png\n");
        return 2;
    }
    constexpr int kLevel = 20;
    const std::string source = QUABON_SOURCE_DIR;
    auto services = tools::OpenShotServices("reward_screenshot");
    if (!services) return 1;

    tools::OffscreenShot shot;
    if (!shot.ok()) return 1;
    auto& renderer = shot.renderer;
    auto& run = shot.run;
    auto& ui = shot.ui;
    auto& painter = shot.painter;

    auto gm = shot.AddGameManager();
    engine::GameObject* manager = gm->gameObject();
    auto levels = manager->AddComponent<quabon::CareerLevelsManager>();
    std::ifstream in(source + "/data/levels/career.tsv");
    std::stringstream s;
    s << in.rdbuf();
    for (const auto& level : quabon::crossword::ReadCareerCatalogue(s.str()).levels) levels->Levels.push_back(level);
    // The catalogue has to be in the manager by now, because PlayCareerLevel below is given the
    // level that GetCareerLevelByID finds there.
    gm->Current_Level = kLevel;
    const auto screen = quabon::BuildInGameScreen();
    const auto& o = screen.board;
    run.Step();
    o.board->PlayCareerLevel(*levels->GetCareerLevelByID(kLevel));
    run.RunSeconds(1.2);

    auto dispatch = o.rewardPopups;
    quabon::Reward_Popups_Manager::Popup_Index = quabon::PopupIndexForCareerLevel(kLevel);
    dispatch->level_Completed_Animation();
    run.RunSeconds(12);
    // The painter is attached only after the twelve seconds have run, so one more step follows to
    // give it a frame before the save.
    ui.SetPainter(&painter);
    run.Step();
    std::string error = renderer.save_png(argv[1]);

    auto popup = dispatch->_10_Level_Complete_Popup->GetComponent<quabon::CareerLevelRewardPopUp>();
    popup->StartSpinner();  // level 20 pays a spin card, so the wheel opens
    run.RunSeconds(1.5);
    // A failed first save skips the second, so the error printed is the first one; the game still
    // runs on to the platform reset below.
    if (error.empty()) error = renderer.save_png(argv[2]);
    quabon::GamePlatform::Set(nullptr);
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return error.empty() ? 0 : 1;
}
