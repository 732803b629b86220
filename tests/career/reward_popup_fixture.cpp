/*
 * Builds the career play scene for a test and drives it as a player would, by spelling a level's
 * words and tapping what appears. The constructor hooks the log and then calls Prepare, which
 * leaves the board in o and the career popups in popups, where the other helpers look for them. A
 * test that shuts the game down and boots it again must call Prepare again before using those
 * helpers.
 */
#include "reward_popup_fixture.h"

#include "app/level_manager_script.h"
#include "app/scenes/in_game_screen.h"
#include "career/career_levels_manager.h"
#include "career/career_reward_table.h"
#include "crossword/reward_popups_manager.h"
#include "crossword/in_game_effects.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "rewards/xp_bar.h"
#include "social/analytic_manager.h"

namespace careertest {

// The old log level is saved before Debug replaces it, so that the destructor can put it back.
RewardPopupTest::RewardPopupTest() {
    level_ = engine::Log::min_level();
    engine::Log::set_min_level(engine::LogLevel::Debug);
    sink_ = engine::Log::add_sink([this](engine::LogLevel, std::string_view line) {
        constexpr std::string_view kPrefix = "analytics event ";
        // The line "analytics event finish_career_level Level_ID=1" is stored as
        // "finish_career_level Level_ID=1", copied because the sink only gets a view.
        if (line.substr(0, kPrefix.size()) == kPrefix) events.emplace_back(line.substr(kPrefix.size()));
    });
    Prepare();
}

// The sink captures this, so it must be removed before the fixture goes away.
RewardPopupTest::~RewardPopupTest() {
    engine::Log::remove_sink(sink_);
    engine::Log::set_min_level(level_);
}

void RewardPopupTest::Prepare() {
    gm->gameObject()->AddComponent<quabon::AnalyticManager>();
    auto catalogue = gm->gameObject()->AddComponent<quabon::CareerLevelsManager>();
    for (const auto& level : boardtest::CareerLevels()) catalogue->Levels.push_back(level);
    gm->gameObject()->AddComponent<quabon::LevelManagerScript>();
    // The scene's own composition in place of the bare board: the board with its shell and the
    // popups handed to the level-complete dispatch.
    engine::DestroyImmediate(o.canvas->gameObject());
    auto screen = quabon::BuildInGameScreen();
    // Both handles are replaced because o still refers to the board destroyed above.
    o = screen.board;
    popups = screen.popups;
    run.Step();
}

// Cuts at each dash and keeps what stands before the '@', so "act@0,0,1-cat@1,0,0" gives "act" and
// "cat".
std::vector<std::string> RewardPopupTest::WordsOf(int level) {
    std::vector<std::string> words;
    const std::string& grid = CareerLevel(level).GridWords;
    size_t start = 0;
    while (start < grid.size()) {
        size_t end = grid.find('-', start);
        if (end == std::string::npos) end = grid.size();
        const std::string entry = grid.substr(start, end - start);
        words.push_back(entry.substr(0, entry.find('@')));
        start = end + 1;
    }
    return words;
}

// A replay leaves Current_Level alone and names the level through LevelNumber, with popup index 1.
// Popup_Index is set before the level starts in both cases.
void RewardPopupTest::WinCareerLevel(int level, bool replay) {
    gm->Current_Level = replay ? gm->Current_Level : level;
    if (replay) CareerLevelRewardPopUp::LevelNumber = level;
    quabon::Reward_Popups_Manager::Popup_Index = replay ? 1 : quabon::PopupIndexForCareerLevel(level);
    ClearWheel();
    PlayCareer(level, replay);
    Wait(1.5);  // the board's scale-in
    for (const auto& word : WordsOf(level)) {
        Spell(word);
        Wait(0.8);
    }
}

CareerLevelRewardPopUp& RewardPopupTest::popup(int popup_index) const {
    return *popups.ForPopupIndex(popup_index)->GetComponent<CareerLevelRewardPopUp>();
}

CareerLevelRewardPopUp* RewardPopupTest::shownPopup() const {
    for (const auto& p : popups.all())
        if (p && p->activeInHierarchy()) return p->GetComponent<CareerLevelRewardPopUp>().get();
    return nullptr;
}

// Press and release go into separate frames, at a position converted from canvas to screen
// coordinates.
void RewardPopupTest::Tap(const ui::Button& button) {
    const auto at = ui::Screen::CanvasToScreen(engine::Vector2(button.transform()->position()));
    ui::Input::QueuePointer(1, ui::PointerPhase::Down, at);
    run.Step();
    ui::Input::QueuePointer(1, ui::PointerPhase::Up, at);
    run.Step();
}

}  // namespace careertest
