/*
 * Plays words on the board and follows each from the wheel to its cells, the save, the streak, the
 * sounds and the look-up list. A word is spelled first, then time is advanced so that its flight
 * can land, and only then are the results read. Several tests step in during the flight instead,
 * by spelling again, stopping tweens or closing the guide, and require that the reveal still
 * happens exactly once. Cells are addressed by row and column from zero, while the save counts
 * both from one.
 */
#include <algorithm>

#include "board_fixture.h"
#include "crossword/letter_spawner.h"
#include "crossword/in_game_effects.h"
#include "crossword/reward_popups_manager.h"
#include "crossword/tutorial_script.h"
#include "engine/ui/input.h"
#include "lookup/dictionary_translation_pop_ui.h"

namespace boardtest {
namespace {

bool Played(const std::vector<std::string>& sounds, const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
}

TEST_F(BoardTest, CareerLevelOneFromFirstWordToCompletion) {
    gm->Current_Level = 1;
    quabon::Reward_Popups_Manager::Popup_Index = 2;
    PlayCareer(1);
    Wait(1.1);

    Spell("cat");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(board().lettersForDrawingOnGrid[static_cast<std::size_t>(i)]->gameObject()->activeSelf()) << "letter " << i << " flies";
    Wait(0.3);
    EXPECT_EQ(shown({{0, 0}, {1, 0}, {2, 0}}), "CAT");
    // A dot stands for a cell not yet revealed. The A at row 1, column 0 belongs to both words, so
    // only the other two cells of act are still closed.
    EXPECT_EQ(shown({{1, 1}, {1, 2}}), "..");
    for (const auto& letter : board().lettersForDrawingOnGrid)
        EXPECT_FALSE(letter->gameObject()->activeSelf()) << "the flying letters are hidden once they landed";
    for (int i = 0; i < 3; ++i) {
        // The flying letters keep their last position after they are hidden, so their landing
        // place can still be compared with the cell.
        auto landed = board().lettersForDrawingOnGrid[static_cast<std::size_t>(i)]->transform()->position();
        auto target = cell(i, 0)->transform()->position();
        EXPECT_NEAR(landed.x, target.x, 0.5f) << "letter " << i << " lands on its cell";
        EXPECT_NEAR(landed.y, target.y, 0.5f) << "letter " << i << " lands on its cell";
    }
    EXPECT_EQ(saved("SavedCareer"), "1-1-C,2-1-A,3-1-T,");
    EXPECT_FALSE(services->store().has_unsaved_changes()) << "the progress must reach the disk with the word";
    EXPECT_EQ(board().gradeCount, 1);
    EXPECT_TRUE(Played(effectsPlayed(), "Found"));
    EXPECT_EQ(o.lookUp->wordsInLevel, std::vector<std::string>{"cat"});
    EXPECT_FALSE(board().levelCompleted());

    Spell("act");
    Wait(0.3);
    EXPECT_EQ(shown({{1, 0}, {1, 1}, {1, 2}}), "ACT");
    EXPECT_EQ(board().gradeCount, 2);
    EXPECT_TRUE(board().playerStreaks->gameObject()->activeSelf());
    EXPECT_TRUE(board().levelCompleted());
    EXPECT_TRUE(quabon::In_Game_Effects::Level_Completed);
    EXPECT_NE(saved("SavedCareer"), "") << "a kill before the popup must not lose the words and the win";
    EXPECT_EQ(services->store().get_int("Current_Level", 1), 1);
    EXPECT_EQ(o.lookUp->wordsInLevel, (std::vector<std::string>{"cat", "act"}));
    // Only 0.3 s have passed since the last word, so the popup's call must still be pending. The
    // wait of 1.6 s below takes it past its 1.5 s.
    EXPECT_TRUE(o.rewardPopups->IsInvoking("level_Completed_Animation")) << "the popup waits 1.5 s";
    EXPECT_TRUE(board().PreventDealing->activeSelf());

    Wait(1.6);
    EXPECT_EQ(saved("SavedCareer"), "") << "the popup clears the letters in the save that advances the level";
    EXPECT_EQ(services->store().get_int("Current_Level"), 2);
    EXPECT_FALSE(services->store().has_unsaved_changes());
}

TEST_F(BoardTest, CompletingAReplayLeavesTheCurrentLevelsProgress) {
    gm->Current_Level = 9;
    // This progress belongs to the player's own level 9. Replaying level 1 must neither add its
    // letters to it nor clear it on the win, so the string has to come back unchanged.
    services->store().set_string("SavedCareer", "1-2-X,");
    PlayCareer(1, /*played_before=*/true);
    Wait(1.1);
    Spell("cat");
    Spell("act");
    Wait(0.5);
    EXPECT_TRUE(board().levelCompleted());
    EXPECT_EQ(saved("SavedCareer"), "1-2-X,");
}

// Level 6: wheel "part"; grid words rap, trap, rat, part, tap; extras pat, par, tarp, art.
TEST_F(BoardTest, StreakByKindOfWord) {
    struct Step {
        const char* word;
        int streak;
        const char* sound;
    };
    // The order matters because each row builds on the streak left by the one before: "rat" gives
    // 1, "apt" drops it to 0, "rap" brings it back to 1, the next three leave it there, and "trap"
    // makes it 2.
    const Step steps[] = {
        {"rat", 1, "Found"},    {"apt", 0, "Wrong"},    // a wrong word of three letters resets
        {"rap", 1, "Found"},    {"pa", 1, "Wrong"},     // one of two letters keeps the streak
        {"rat", 1, "Existing"},                          // a repeat keeps it
        {"pat", 1, "Extra"},                             // an extra keeps it
        {"trap", 2, "Found"},
    };
    gm->Current_Level = 6;
    PlayCareer(6);
    Wait(1.1);
    for (const auto& step : steps) {
        // Sounds are cleared for each word, or a "Found" from an earlier row would satisfy a later
        // one.
        ClearSounds();
        Spell(step.word);
        Wait(0.8);
        EXPECT_EQ(board().gradeCount, step.streak) << step.word;
        EXPECT_TRUE(Played(effectsPlayed(), step.sound)) << step.word << " should play " << step.sound;
    }
}

TEST_F(BoardTest, AWordFoundBeforeShakesItsCells) {
    gm->Current_Level = 6;
    PlayCareer(6);
    Wait(1.1);
    Spell("rat");
    Wait(0.8);
    // Taken after the flight has landed, so any later offset comes from the shake alone.
    const auto rest = cell(0, 0)->transform()->anchoredPosition();
    Spell("rat");
    run.Step();
    run.Step();
    EXPECT_NE(cell(0, 0)->transform()->anchoredPosition().x, rest.x) << "rat runs across, so it shakes sideways";
    EXPECT_EQ(cell(0, 0)->transform()->anchoredPosition().y, rest.y);
    Wait(0.5);
    EXPECT_EQ(cell(0, 0)->transform()->anchoredPosition().x, rest.x);
    EXPECT_EQ(board().wordsDrawnBefore.size(), 1u);
}

TEST_F(BoardTest, AWordSpelledAgainDuringItsFlightCountsOnce) {
    gm->Current_Level = 6;
    PlayCareer(6);
    Wait(1.1);
    Spell("rat");
    // If the first flight had already ended, the second spelling would be an ordinary repeat and
    // the test would not reach the case it is about.
    ASSERT_EQ(board().wordsInFlight().count("rat"), 1u) << "the second spelling must come while the first flies";
    Spell("rat");
    Wait(0.8);
    EXPECT_EQ(board().gradeCount, 1);
    EXPECT_EQ(o.lookUp->wordsInLevel, std::vector<std::string>{"rat"});
    EXPECT_EQ(board().wordsDrawnBefore.size(), 1u);
    EXPECT_EQ(saved("SavedCareer"), "1-1-R,1-2-A,1-3-T,");
}

// Whatever else stops its tweens, a found word is still revealed and the scale-in still ends.
TEST_F(BoardTest, OtherComponentsStoppingTweensLoseNoReveal) {
    gm->Current_Level = 6;
    PlayCareer(6);
    run.Step();
    // The word is spelled one frame into the level so that the scale-in and the flight run
    // together when the shuffle button is pressed.
    ASSERT_TRUE(board().scalingIn());
    Spell("rat");
    ASSERT_EQ(board().wordsInFlight().count("rat"), 1u);
    // The shuffle button during the flight and the scale-in.
    auto shuffle = ui::Screen::CanvasToScreen(Vector2(o.wheel.shuffleButton->transform()->position()));
    ui::Input::QueuePointer(1, ui::PointerPhase::Down, shuffle);
    run.Step();
    ui::Input::QueuePointer(1, ui::PointerPhase::Up, shuffle);
    run.Step();
    Wait(0.6);
    EXPECT_EQ(shown({{0, 0}, {0, 1}, {0, 2}}), "RAT");
    Wait(1.0);
    EXPECT_FALSE(board().scalingIn());
    EXPECT_FALSE(o.effects->GetComponent<ui::Image>()->raycastTarget()) << "no shower charge: the board is not blocked";
    for (auto& c : board().Visible_Buttons) EXPECT_EQ(c->transform()->localScale().x, 1.f);

    // Even a component that stops every tween of the game loses neither the reveal nor the scale.
    Spell("rap");
    // Stops the flight right after the spelling. One frame later the word must be shown and
    // counted all the same, which makes the streak 2 after "rat" and "rap".
    engine::Tweens::KillAll();
    run.Step();
    EXPECT_EQ(shown({{1, 2}, {1, 3}, {1, 4}}), "RAP");
    EXPECT_EQ(board().gradeCount, 2);
}

TEST_F(BoardTest, ClosingTheGuideDuringAFlightKeepsTheReveal) {
    gm->Current_Level = 1;
    PlayCareer(1);
    Wait(1.1);
    ASSERT_TRUE(o.tutorial->gameObject()->activeSelf());
    Spell("cat");
    // The close comes while "cat" is still flying, so it may stop the guide's own tweens but not
    // the ones that carry the letters.
    o.tutorial->CloseTutorialForHint();
    Wait(0.3);
    EXPECT_EQ(shown({{0, 0}, {1, 0}, {2, 0}}), "CAT");
    // 1.4 s after the spelling, time for the landing and the pause of one second before the next
    // step.
    Wait(1.1);
    EXPECT_EQ(o.tutorial->step, "ActConnect") << "after cat the guide points at act";
}

// Daily level 1 (wheel "nethur"): "her" across row 6, "tune" across row 3.
TEST_F(BoardTest, DailyWordAwayFromTheAlienRaisesAWrongAttempt) {
    const auto& level = DailyLevels().front();
    ASSERT_EQ(level.LevelID, 1);
    gm->DailyChallengeLevelID = level.LevelID;
    gm->CurrentMilestoneIndex = 2;  // past the first milestone's guide, which covers the wheel
    int attempts = 0;
    GridUIScript::OnWrongAttempt.Add(this, "count", [&] { ++attempts; });
    PlayDaily(level);
    Wait(1.1);
    // Set after the level has started, so the test decides which word counts as crossing the
    // alien: "tune" does, "her" does not.
    board().AlienWords = {"tune"};
    Spell("her");
    Wait(0.5);
    EXPECT_EQ(attempts, 1) << "her does not cross the alien's cell";
    Spell("tune");
    Wait(0.5);
    EXPECT_EQ(attempts, 1) << "tune crosses the alien's cell";
    EXPECT_EQ(board().wordsDrawnBefore.size(), 2u);
    EXPECT_FALSE(saved("SavedDaily").empty());
    // The listener holds a reference to the local counter and the event outlives this test, so it
    // must be removed before the function returns.
    GridUIScript::OnWrongAttempt.Remove(this, "count");
}

}  // namespace
}  // namespace boardtest
