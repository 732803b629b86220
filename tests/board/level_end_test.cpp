// The end of a level on the play screen: the level-complete dispatch, its saved-progress rule and
// the daily status of the career popups.
#include <gtest/gtest.h>

#include "app/date_time_ticks.h"
#include "app/local_storage_manager.h"
#include "board_fixture.h"
#include "crossword/reward_popups_manager.h"
#include "crossword/in_game_effects.h"
#include "crossword/tutorial_script.h"

namespace boardtest {
namespace {

using quabon::Reward_Popups_Manager;

// One row pairs the Popup_Index and mode set up for a win with the single popup object, by name,
// that should open.
struct DispatchCase {
    const char* name;
    int popupIndex;
    GameMode mode;
    const char* shown;  // the popup object shown 1.5 s after the last word, or "" for none
};

// The win helper is void because ASSERT_TRUE returns from the function it stands in without a
// value.
class DispatchTest : public BoardTest, public ::testing::WithParamInterface<DispatchCase> {
protected:
    // Plays the level to its last word through the wheel: career level 1, or daily level 1.
    void WinALevel(GameMode mode) {
        // Set for the daily rows too; the restart test below reads Current_Level after Boot and
        // takes an unchanged 1 as proof that the win was not paid.
        gm->Current_Level = 1;
        if (mode == GameMode::Career) {
            PlayCareer(1);
            Wait(1.1);
            Spell("cat");
            Wait(0.4);
            Spell("act");
            Wait(0.3);  // the last word lands
        } else {
            gm->CurrentMilestoneIndex = 2;  // past the first daily level's gather step
            PlayDaily(DailyLevels().front());
            Wait(1.1);
            // A copy, not a reference: the loop spells words, which works on the board, so it must
            // not walk the board's own list meanwhile.
            const auto words = board().gridWords;
            for (const auto& w : words) {
                if (board().levelCompleted()) break;  // crossings may reveal the last words
                Spell(w.word, Pace::OneFrame);
                Wait(0.25);
            }
        }
        ASSERT_TRUE(board().levelCompleted());
    }

    // Looks six fixed names up and returns those showing, in the order of this list. Comparing the
    // result with a one-element vector therefore proves both that the expected popup is open and
    // that none of the other five is.
    std::vector<std::string> ShownPopups() const {
        std::vector<std::string> out;
        for (const char* name : {"Already_Played_Level", "Level_Complete_Popup", "_10_Level_Complete_Popup",
                                 "Planet_Complete_Popup", "Galaxy_Complete_Popup", "DailyChallengePopUp"}) {
            // A name that finds no object counts as not shown. activeInHierarchy also rules out a
            // popup that is active itself but sits under an inactive parent.
            auto go = engine::GameObject::Find(name);
            if (go && go->activeInHierarchy()) out.push_back(name);
        }
        return out;
    }
};

// The waits bracket the pause. WinALevel returns 0.3 s (career) or 0.25 s (daily) after its last
// Spell, so in career the checks fall about 1.5 s and 1.8 s after that Spell, and the opened popup
// is checked at about 2.8 s.
TEST_P(DispatchTest, TheIndexChoosesThePopupAfterThePause) {
    const DispatchCase& c = GetParam();
    // Popup_Index is static and belongs to no booted game, so the test sets it before the win and
    // does not rely on what an earlier test left there.
    Reward_Popups_Manager::Popup_Index = c.popupIndex;
    WinALevel(c.mode);
    auto& blocker = *board().PreventDealing;
    EXPECT_TRUE(blocker.activeSelf()) << "the board takes no touches once won";
    Wait(1.2);  // the last cell was revealed 0.1 s before the win was checked
    EXPECT_TRUE(ShownPopups().empty()) << "nothing before 1.5 s";
    Wait(0.3);
    const std::string shown = c.shown;
    if (shown.empty()) {
        EXPECT_TRUE(ShownPopups().empty());
        Wait(2);
        EXPECT_TRUE(blocker.activeSelf()) << "no popup: the blocker stays, the back key leaves";
        return;
    }
    EXPECT_EQ(ShownPopups(), std::vector<std::string>{shown});
    EXPECT_TRUE(blocker.activeSelf()) << "still blocked while the popup animates in";
    Wait(1.0);
    EXPECT_FALSE(blocker.activeSelf()) << "the opened popup takes the touches";
    EXPECT_NEAR(engine::GameObject::Find(shown)->transform()->localScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(o.rewardPopups->Background->color().a, 0.8f, 1e-3f);
}

// A game stopped between the last word and its popup (killed: nothing after the last word's save
// ran) comes back to a level whose every cell is shown; it ends then, as the win would have.
TEST_P(DispatchTest, AWinStoppedBeforeItsPopupEndsWhenTheLevelComesBack) {
    const DispatchCase& c = GetParam();
    Reward_Popups_Manager::Popup_Index = c.popupIndex;
    WinALevel(c.mode);
    // Has to follow the win directly: only about 0.3 s have passed since the last word, so the
    // popup's 1.5 s pause is still running and is cut off.
    Shutdown();
    Boot();
    Reward_Popups_Manager::Popup_Index = c.popupIndex;
    if (c.mode == GameMode::Career) {
        ASSERT_EQ(gm->Current_Level, 1) << "the win was not paid yet";
        PlayCareer(1);
    } else {
        PlayDaily(DailyLevels().front());
    }
    // No word is spelled after the restart, so the level can only count as completed through the
    // cells restored from the saved progress.
    EXPECT_TRUE(board().levelCompleted());
    EXPECT_TRUE(board().PreventDealing->activeSelf());
    // Just over the 1.5 s pause, counted here from laying out the level, since there is no last
    // word this time.
    Wait(1.6);
    const std::string shown = c.shown;
    EXPECT_EQ(ShownPopups(), shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{shown});
    EXPECT_NE(o.tutorial->step, "CatConnect") << "no first-word step over a level that has ended";
}

// Indexes 1 to 6 each have a popup, while 0 and 7 sit just outside that range and open nothing.
// The mode matters for 6, which opens its popup in daily mode and nothing in career, but 2 opens
// the same popup in both. The lambda turns each row's name into the test's suffix, so names must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Indexes, DispatchTest,
    ::testing::Values(DispatchCase{"Replay", 1, GameMode::Career, "Already_Played_Level"},
                      DispatchCase{"Ordinary", 2, GameMode::Career, "Level_Complete_Popup"},
                      DispatchCase{"Tenth", 3, GameMode::Career, "_10_Level_Complete_Popup"},
                      DispatchCase{"PlanetsLast", 4, GameMode::Career, "Planet_Complete_Popup"},
                      DispatchCase{"Galaxy", 5, GameMode::Career, "Galaxy_Complete_Popup"},
                      DispatchCase{"DailyInDailyMode", 6, GameMode::DailyChallenge, "DailyChallengePopUp"},
                      DispatchCase{"DailyIndexInCareer", 6, GameMode::Career, ""},
                      DispatchCase{"CareerIndexInDaily", 2, GameMode::DailyChallenge, "Level_Complete_Popup"},
                      DispatchCase{"None", 0, GameMode::Career, ""},
                      DispatchCase{"OutOfRange", 7, GameMode::Career, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, AStoppedOpeningStillHandsOverTheReward) {
    // Another component stopping every tween (a tutorial closing) must not leave the blocker up.
    Reward_Popups_Manager::Popup_Index = 2;
    gm->Current_Level = 1;
    PlayCareer(1);
    Wait(1.1);
    Spell("cat");
    Wait(0.4);
    Spell("act");
    // The popup comes 1.5 s after the last word, so 1.9 s is about 0.4 s into its opening. Much
    // earlier there would be no tween to stop, and much later the blocker would already be down.
    Wait(1.9);  // the popup is animating in
    ASSERT_TRUE(popups.levelCompletePopup->activeSelf());
    engine::Tweens::KillAll();
    // One frame is enough: the stopped opening must jump to its end state, with the blocker down
    // and the popup at full scale, instead of freezing half open.
    run.Step();
    EXPECT_FALSE(board().PreventDealing->activeSelf());
    EXPECT_NEAR(popups.levelCompletePopup->transform()->localScale().x, 1.f, 1e-4f);
}

TEST_F(BoardTest, TheFirstDailyLevelsBlockerGoesWithTheGatherStep) {
    // Index 1 makes this the first daily level, the one with the gather step; the win helper above
    // uses 2 to avoid exactly this.
    gm->CurrentMilestoneIndex = 1;
    gm->CollectedAliensInThisLevel = 0;
    PlayDaily(DailyLevels().front());
    EXPECT_TRUE(board().PreventDealing->activeSelf());
    Wait(2.0);  // the first alien is placed 2 s after the screen starts: the gather step starts
    EXPECT_EQ(o.tutorial->step, "CanYouGatherDailyChallenge");
    engine::Tweens::KillAll();  // a shuffle or a closing tutorial stops every tween
    run.Step();
    EXPECT_FALSE(board().PreventDealing->activeSelf());
}

TEST_F(BoardTest, ALevelLaidOutAfterAWinWithoutPopupIsPlayable) {
    quabon::Reward_Popups_Manager::Popup_Index = 0;
    PlayCareer(1);
    Wait(1.1);
    Spell("cat");
    Wait(0.4);
    Spell("act");
    // Well past the 1.5 s pause, so a blocker that is still up shows that no popup came to take it
    // down.
    Wait(2.5);
    ASSERT_TRUE(board().PreventDealing->activeSelf());
    ClearWheel();
    PlayCareer(2);
    // Checked with no frame or wait in between: laying out the level must itself lower the
    // blocker.
    EXPECT_FALSE(board().PreventDealing->activeSelf());
}

TEST_F(BoardTest, LevelCompleteDoesNothingBeforeTheLevelIsWon) {
    Reward_Popups_Manager::Popup_Index = 2;
    PlayCareer(1);
    // The flag is static, so it is put to false explicitly; the direct call below then meets an
    // unfinished level.
    quabon::In_Game_Effects::Level_Completed = false;
    o.rewardPopups->Level_Complete();
    EXPECT_FALSE(board().PreventDealing->activeSelf());
    // The dispatch works through a delayed call, so an idle screen now proves little. Asking
    // whether that call is queued shows that nothing will appear later either.
    EXPECT_FALSE(o.rewardPopups->IsInvoking("level_Completed_Animation"));
}

struct SavedCase {
    const char* name;
    GameMode mode;
    bool playedBefore;
    bool careerCleared, dailyCleared;
};

class SavedProgressRuleTest : public BoardTest, public ::testing::WithParamInterface<SavedCase> {};

// Both saves are filled with different letters, so clearing the wrong one, or both, shows up. The
// reset is called directly, and only the mode and IsPlayedBefore decide its outcome.
TEST_P(SavedProgressRuleTest, OnlyTheFinishedLevelsProgressIsCleared) {
    const SavedCase& c = GetParam();
    services->store().set_string("SavedCareer", "1-1-C,");
    services->store().set_string("SavedDaily", "1-1-D,");
    gm->SetMode(c.mode);
    gm->IsPlayedBefore = c.playedBefore;
    o.rewardPopups->ResetTheSavedLetters();
    EXPECT_EQ(saved("SavedCareer"), c.careerCleared ? "" : "1-1-C,");
    EXPECT_EQ(saved("SavedDaily"), c.dailyCleared ? "" : "1-1-D,");
}

// A first career win clears the career save and a daily win the daily save; a replay and a custom
// level leave both alone.
INSTANTIATE_TEST_SUITE_P(Modes, SavedProgressRuleTest,
                         ::testing::Values(SavedCase{"FirstWin", GameMode::Career, false, true, false},
                                           SavedCase{"Replay", GameMode::Career, true, false, false},
                                           SavedCase{"Daily", GameMode::DailyChallenge, false, false, true},
                                           SavedCase{"Custom", GameMode::CustomBuilt, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StatusCase {
    const char* name;
    int level;
    int lockSecondsFromNow;  // 0: no lock written
    bool panel, goTo, timer;
    const char* message;
};

class DailyStatusTest : public BoardTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(DailyStatusTest, CareerPopupsFromLevelSixteenShowTheDailyLock) {
    const StatusCase& c = GetParam();
    gm->Current_Level = c.level;
    // LastTime holds the moment the lock ends, so a positive offset is a lock still running and a
    // negative one a lock already over.
    gm->LastTime = c.lockSecondsFromNow == 0
                       ? ""
                       : quabon::UtcTimeToBinaryText(engine::WallClock::UtcNow() +
                                                     std::chrono::seconds(c.lockSecondsFromNow));
    auto& m = *o.rewardPopups;
    m.Show_Popup(popups.levelCompletePopup.get());
    EXPECT_EQ(m.DailyChallengeIsReady->activeSelf(), c.panel);
    // With the panel hidden its children are not compared, so the last three values of the Level15
    // row are never read.
    if (!c.panel) return;
    EXPECT_EQ(m.GoTo->activeSelf(), c.goTo);
    EXPECT_EQ(m.Timer->activeSelf(), c.timer);
    EXPECT_EQ(m.Message->text(), c.message);
}

// The rows sit on both sides of each limit: level 15 against 16, and a lock ending one second
// after or before now.
INSTANTIATE_TEST_SUITE_P(
    Locks, DailyStatusTest,
    ::testing::Values(StatusCase{"Level15", 15, 0, false, false, false, ""},
                      StatusCase{"Level16NoLock", 16, 0, true, true, false, "Today's challenge is ready!"},
                      StatusCase{"LockEndsInASecond", 40, 1, true, false, true, "Next daily challenge in"},
                      StatusCase{"LockEndedASecondAgo", 40, -1, true, true, false, "Today's challenge is ready!"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two top bits of the 64-bit value carry the kind and the rest the ticks. Adding 2^62 to
// 638396640000000000 gives the UTC form 5250082658427387904; setting the top bit instead gives the
// negative local form.
TEST(DateTimeTicks, ValuesNameUtcMomentsWithTheLocalKind) {
    using namespace std::chrono;
    const sys_seconds new_year{seconds(1704067200)};  // 2024-01-01 00:00:00 UTC
    // 638396640000000000 ticks with the UTC kind, with the local kind, and unspecified (wall time).
    EXPECT_EQ(quabon::UtcTimeFromBinaryText("5250082658427387904", hours(2)), new_year);
    // The two-hour offset changes nothing here, because the ticks under the local kind already
    // count UTC; only the unspecified value on the next line is shifted, to 22:00 UTC the day
    // before.
    EXPECT_EQ(quabon::UtcTimeFromBinaryText("-8584975396854775808", hours(2)), new_year);
    EXPECT_EQ(quabon::UtcTimeFromBinaryText("638396640000000000", hours(2)), new_year - hours(2));
    EXPECT_EQ(quabon::UtcTimeToBinaryText(new_year), "-8584975396854775808");
    // A value of the older form counted the device's wall time: 00:00 two hours ahead of UTC.
    EXPECT_EQ(quabon::LocalWallTextAsUtc("-8584975396854775808", hours(2)),
              quabon::UtcTimeToBinaryText(new_year - hours(2)));
    // Text that is not wholly a number gives no moment at all, even when it starts with digits.
    EXPECT_FALSE(quabon::UtcTimeFromBinaryText("12a", hours(0)));
    EXPECT_FALSE(quabon::UtcTimeFromBinaryText("", hours(0)));
    EXPECT_FALSE(quabon::LocalWallTextAsUtc("", hours(0)));
}

}  // namespace
}  // namespace boardtest
