#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_manager_script.h"
#include "app/scenes/in_game_screen.h"
#include "crossword/board_builder.h"
#include "crossword/grid_button.h"
#include "crossword/grid_ui_script.h"
#include "crossword/level_catalogue_reader.h"
#include "engine/core.h"
#include "engine/headless_runner.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/platform_services.h"

namespace boardtest {

using engine::Ref;
using engine::Vector2;
using quabon::GameManagerScript;
using quabon::GameMode;
using quabon::Grid_Button;
using quabon::GridUIScript;

const std::vector<quabon::crossword::CareerLevelController>& CareerLevels();
const std::vector<quabon::crossword::DailyChallengLevelController>& DailyLevels();
const quabon::crossword::CareerLevelController& CareerLevel(int id);

// A headless play screen: platform services on a fresh data folder, the game manager (not started,
// so no start-up chain runs), sound on the silent back end, and the play screen of "InGame" (the
// board with its wheel, shell and popups).
class BoardTest : public ::testing::Test {
protected:
    engine::HeadlessRunner run;
    ui::UISystem ui{run.engine()};
    std::filesystem::path dataDir;
    std::unique_ptr<platform::PlatformServices> services;
    Ref<GameManagerScript> gm;
    quabon::InGameBoardObjects o;
    quabon::CareerRewardPopups popups;  // the career popups of the play screen

    BoardTest();
    ~BoardTest() override;

    // Opens the services and builds the screen; Shutdown tears both down, as quitting does.
    void Boot();
    void Shutdown();
    // Tears the screen down and builds it again with the mode set first, as a launch does.
    void Reboot(GameMode mode) {
        Shutdown();
        boot_mode_ = mode;
        Boot();
    }
    // A press and a release on the object's place on the screen, a frame each.
    void Tap(const engine::Transform& where);

    GridUIScript& board() const { return *o.board; }
    void PlayCareer(int id, bool played_before = false);
    void PlayDaily(const quabon::crossword::DailyChallengLevelController& level);
    // Removes the last level's letter buttons, as the reward popup does before the next level.
    void ClearWheel();

    // Spells the word on the wheel with the pointer: a press on its first letter, a move onto each
    // next one, and the release; a frame for each, or all of them within one frame.
    enum class Pace { FramePerEvent, OneFrame };
    void Spell(const std::string& word, Pace pace = Pace::FramePerEvent);
    // Frames until `seconds` have passed.
    void Wait(double seconds) { run.RunSeconds(seconds); }

    Grid_Button* cell(int row, int column) const { return board().CellAt(row, column); }
    bool revealed(int row, int column) const { return cell(row, column)->CompareTag("Full"); }
    // The letters the cells show, in the order given; "." for a cell not revealed.
    std::string shown(std::initializer_list<std::pair<int, int>> cells) const;
    std::string saved(const char* key) const;
    std::vector<std::string> effectsPlayed() const;  // clip names on the effects source, in order
    void ClearSounds();

private:
    GameMode boot_mode_ = GameMode::Career;
};

}  // namespace boardtest
