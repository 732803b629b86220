// The in-game shell: the back key's order of rules, the return flags of leaving a level, the coin
// texts and the settings switches.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "career/career_levels_manager.h"
#include "crossword/in_game_ui_script.h"
#include "crossword/tutorial_script.h"
#include "engine/ui/input.h"

namespace boardtest {
namespace {

// Puts a catalogue of the career levels beside the board and drives the shell with the back key.
// Where a press leads is read from the return flags and PlanetToOpen on the game manager, so no
// other screen has to be built.
class InGameScreenTest : public BoardTest {
protected:
    // The list is filled before the step, so the component's first frame already finds its levels.
    void SetUp() override {
        auto manager = engine::GameObject::Create("Catalogue");
        catalogue = manager->AddComponent<quabon::CareerLevelsManager>();
        for (const auto& level : CareerLevels()) catalogue->Levels.push_back(level);
        run.Step();
    }
    // Destroyed at once, not at the end of a frame, because no further frame runs before the
    // fixture is taken down. The check covers a set-up that failed before the catalogue existed.
    void TearDown() override {
        if (catalogue) engine::DestroyImmediate(catalogue->gameObject());
    }
    quabon::InGameUIScript& shell() const { return *o.inGameUI; }
    void PressBack() {
        ui::Input::QueueKey(ui::KeyCode::Escape, true);
        run.Step();
        ui::Input::QueueKey(ui::KeyCode::Escape, false);
        run.Step();
    }
    Ref<quabon::CareerLevelsManager> catalogue;
};

TEST_F(InGameScreenTest, BackInACareerLevelGoesToTheLevelsPlanet) {
    gm->Current_Level = 60;  // on Venus
    PlayCareer(60);
    PressBack();
    EXPECT_TRUE(gm->returnFromIngameToPlanet);
    EXPECT_EQ(gm->PlanetToOpen, "Venus");
    EXPECT_FALSE(gm->returnFromIngameToOnline);
}

TEST_F(InGameScreenTest, BackDoesNothingOnTheFirstLevelsOrOverALevelCompletePopup) {
    gm->Current_Level = 4;
    PlayCareer(4);
    Wait(1.1);
    o.tutorial->gameObject()->SetActive(false);  // level 4's guide would stop the key by itself
    PressBack();
    EXPECT_FALSE(gm->returnFromIngameToPlanet) << "below level 5 the back key does nothing";

    // Level 9 lifts the rule for low levels, so from here only the popup can hold the key back.
    // Next the popup is hidden and the tutorial shown, to test that rule alone.
    gm->Current_Level = 9;
    popups.levelCompletePopup->SetActive(true);
    PressBack();
    EXPECT_FALSE(gm->returnFromIngameToPlanet) << "a level-complete popup is shown";

    popups.levelCompletePopup->SetActive(false);
    o.tutorial->gameObject()->SetActive(true);
    PressBack();
    EXPECT_FALSE(gm->returnFromIngameToPlanet) << "a tutorial is shown";
}

// Each press closes one layer: the first the extras popup, the second the menu. Only the third,
// with nothing open, leaves the level.
TEST_F(InGameScreenTest, BackClosesTheOpenPanelsFirst) {
    gm->Current_Level = 9;
    PlayCareer(5);
    Wait(1.1);
    board().ShowExtraWords();
    Wait(0.3);
    PressBack();
    Wait(0.3);
    EXPECT_FALSE(board().ExtraWordsPopUp->activeSelf());
    EXPECT_FALSE(gm->returnFromIngameToPlanet);

    shell().Home_Screen_Off_Menu_On();
    Wait(1);
    ASSERT_TRUE(shell().isMenu);
    PressBack();
    EXPECT_FALSE(shell().isMenu);
    EXPECT_FALSE(shell().Menu->activeSelf());
    EXPECT_FALSE(gm->returnFromIngameToPlanet);

    PressBack();
    EXPECT_TRUE(gm->returnFromIngameToPlanet);
}

TEST_F(InGameScreenTest, LeavingByModeSetsItsReturnFlag) {
    gm->Current_Level = 9;
    gm->SetMode(GameMode::DailyChallenge);
    PressBack();
    EXPECT_FALSE(gm->returnFromIngameToOnline || gm->returnFromIngameToPlanet) << "home from a daily level";
    // The flags are not cleared between the two modes. That works in this order because leaving a
    // daily level sets neither, so the online flag can only come from this second press.
    gm->SetMode(GameMode::CustomBuilt);
    PressBack();
    EXPECT_TRUE(gm->returnFromIngameToOnline);
    EXPECT_FALSE(gm->returnFromIngameToPlanet);
}

TEST_F(InGameScreenTest, SwitchesStoreTheirStateAndCoinsRedraw) {
    // Sound and music start at 1 so that a notification switch writing to the wrong key would
    // show. The -1 default in the reads tells a missing key from a stored 0.
    services->store().set_int("Sound_Enable", 1);
    services->store().set_int("Music_Enable", 1);
    shell().Notification();
    EXPECT_EQ(services->store().get_int("Notification_Enable", -1), 1);
    shell().Notification();
    EXPECT_EQ(services->store().get_int("Notification_Enable", -1), 0);
    EXPECT_EQ(services->store().get_int("Sound_Enable"), 1);
    EXPECT_EQ(services->store().get_int("Music_Enable"), 1);
    shell().Sound();
    EXPECT_EQ(services->store().get_int("Sound_Enable", -1), 0);

    // Setting the count is followed by an explicit refresh, which must rewrite both the bar's text
    // and the menu's.
    gm->coinsCount = 1234;
    gm->RefreshCoinsTexts();
    EXPECT_EQ(shell().CoinsInBarText->text(), "1234$");
    EXPECT_EQ(shell().CoinsInMenu->text(), "1234$");
}

}  // namespace
}  // namespace boardtest
