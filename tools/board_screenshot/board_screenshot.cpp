// Draws the play screen of career level 6 after two words spelled on the wheel, into a PNG; with a
// folder, also the extras popup of level 5 after its two extras (extras.png), the first level of
// each planet on the background it draws (background_<planet>.png), a hint and rockets on level 6
// (rockets_in_flight.png, hint_and_rockets.png), the meteor shower of level 5 in flight
// (meteor_shower.png) and daily level 1 with its alien (daily_aliens.png):
//   board_screenshot OUT.png [FOLDER]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "app/scenes/in_game_screen.h"
#include "career/planet_names.h"
#include "crossword/board_builder.h"
#include "crossword/game_mode_manager.h"
#include "crossword/tutorial_script.h"
#include "crossword/grid_ui_script.h"
#include "crossword/letter.h"
#include "crossword/level_catalogue_reader.h"
#include "engine/headless_runner.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/sprite_catalogue.h"
#include "platform/draw/ui_painter.h"
#include "platform/platform_services.h"
#include "tools/common/offscreen_shot.h"
#include "tools/common/wheel_input.h"

namespace {

// A press and a release on an object, as a finger would.
void Tap(engine::HeadlessRunner& run, engine::Transform* where) {
    const auto at = ui::Screen::CanvasToScreen(engine::Vector2(where->position()));
    ui::Input::QueuePointer(1, ui::PointerPhase::Down, at);
    run.Step();
    ui::Input::QueuePointer(1, ui::PointerPhase::Up, at);
    run.Step();
}

// Removes the level's letter buttons, as the reward popup does before the next level.
void ClearWheel(const quabon::InGameBoardObjects& o) {
    engine::Transform* letters = o.wheel.lettersParent.get();
    while (letters && letters->childCount() > 0) engine::DestroyImmediate(letters->GetChild(0)->gameObject());
}

std::string Save(draw::OffscreenRenderer& renderer, const std::filesystem::path& file) {
    std::string error = renderer.save_png(file.string());
    if (error.empty()) std::printf("%s\n", file.c_str());
    return error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: board_screenshot OUT.png [FOLDER]\n");
        return 2;
    }
    const std::string source = QUABON_SOURCE_DIR;
    auto services = tools::OpenShotServices("board_screenshot");
    if (!services) return 1;

    tools::OffscreenShot shot;
    if (!shot.ok()) return 1;
    auto& renderer = shot.renderer;
    auto& run = shot.run;
    auto& ui = shot.ui;
    auto& painter = shot.painter;

    auto gm = shot.AddGameManager();
    gm->Current_Level = 6;
    auto o = quabon::BuildInGameScreen().board;
    run.Step();

    std::ifstream in(source + "/data/levels/career.tsv");
    std::stringstream s;
    s << in.rdbuf();
    const auto levels = quabon::crossword::ReadCareerCatalogue(s.str()).levels;
    auto level_of = [&](int id) -> const quabon::crossword::CareerLevelController& {
        for (const auto& level : levels)
            if (level.LevelID == id) return level;
        return levels.front();
    };
    o.board->PlayCareerLevel(level_of(6));
    run.RunSeconds(1.2);
    tools::Spell(run, "rat");
    run.RunSeconds(1.0);
    tools::Spell(run, "trap");
    run.RunSeconds(0.3);  // the letters have landed; the spelled-word box hides at 0.5 s
    ui.SetPainter(&painter);
    run.Step();
    std::string error = Save(renderer, argv[1]);
    if (argc > 2 && error.empty()) {
        const std::filesystem::path folder = argv[2];
        std::filesystem::create_directories(folder);
        ui.SetPainter(nullptr);
        run.RunSeconds(2);
        ClearWheel(o);
        gm->Current_Level = 9;
        o.board->PlayCareerLevel(level_of(5));
        run.RunSeconds(1.2);
        tools::Spell(run, "lad");
        run.RunSeconds(0.5);
        tools::Spell(run, "lea");
        run.RunSeconds(2);
        o.board->ShowExtraWords();
        run.RunSeconds(0.4);
        ui.SetPainter(&painter);
        run.Step();
        error = Save(renderer, folder / "extras.png");
        o.board->HideExtraPopUp();
        for (int planet = 1; planet <= 8 && error.empty(); ++planet) {
            ui.SetPainter(nullptr);
            run.RunSeconds(0.5);
            ClearWheel(o);
            engine::Random::InitState(static_cast<unsigned>(planet * 7));
            for (const auto& level : levels)
                if (level.ClassID == planet) {
                    o.board->PlayCareerLevel(level);
                    break;
                }
            run.RunSeconds(1.2);
            ui.SetPainter(&painter);
            run.Step();
            error = Save(renderer, folder / ("background_" + std::string(quabon::PlanetName(planet)) + ".png"));
        }
        auto shot = [&](double after, const char* name) {
            ui.SetPainter(nullptr);
            run.RunSeconds(after);
            ui.SetPainter(&painter);
            run.Step();
            if (error.empty()) error = Save(renderer, folder / name);
        };
        // A hint, then the rockets, on level 6.
        ui.SetPainter(nullptr);
        run.RunSeconds(0.5);
        ClearWheel(o);
        gm->Current_Level = 6;
        gm->hintsCount = 1;
        gm->rocketsCount = 1;
        gm->beesCount = 0;
        o.board->PlayCareerLevel(level_of(6));
        run.RunSeconds(1.2);
        Tap(run, o.board->Hint.image->transform());
        run.RunSeconds(2.0);
        Tap(run, o.board->Rocket.image->transform());
        shot(0.75, "rockets_in_flight.png");
        shot(2.5, "hint_and_rockets.png");
        // The shower of level 5, on its first play.
        ui.SetPainter(nullptr);
        ClearWheel(o);
        gm->Current_Level = 5;
        quabon::LocalStorageManager::SetString("SavedCareer", "");  // level 6's cells are not level 5's
        o.board->PlayCareerLevel(level_of(5));
        shot(3.1, "meteor_shower.png");
        // Daily level 1 after a career level in the same scene: its alien sits on a hidden cell.
        ui.SetPainter(nullptr);
        run.RunSeconds(4);
        ClearWheel(o);
        if (o.tutorial) o.tutorial->HideTutorial();  // the shower's own tutorial card
        std::ifstream daily_in(source + "/data/levels/daily.tsv");
        std::stringstream daily;
        daily << daily_in.rdbuf();
        const auto daily_levels = quabon::crossword::ReadDailyCatalogue(daily.str()).levels;
        gm->CurrentMilestoneIndex = 2;
        gm->DailyChallengeLevelID = 1;
        gm->beesCount = 0;
        o.modeManager->PlayDailyAfterCareer();
        o.board->PlayDailyChallengeLevel(daily_levels.front());
        shot(2.8, "daily_aliens.png");
    }
    quabon::GamePlatform::Set(nullptr);
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return error.empty() ? 0 : 1;
}
