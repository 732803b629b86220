/*
 * Plays career levels on the board and checks which cells are revealed against the progress text
 * stored under "SavedCareer". One test lets the game write that text and restarts it, another
 * writes the text by hand before laying out the level, and the last checks the gifts of a first
 * play. Stored rows and columns count from 1, while the cell pairs compared here count from 0.
 * ClearWheel comes before another level is laid out on the same board.
 */
#include <set>

#include "board_fixture.h"
#include "crossword/tutorial_script.h"
#include "lookup/dictionary_translation_pop_ui.h"

namespace boardtest {
namespace {

// Scans the whole grid for the "Full" tag; a set makes the comparison independent of the order of
// revealing.
std::set<std::pair<int, int>> RevealedCells(const GridUIScript& board) {
    std::set<std::pair<int, int>> out;
    for (int r = 0; r < board.length; ++r)
        for (int c = 0; c < board.width; ++c)
            if (board.CellAt(r, c)->CompareTag("Full")) out.insert({r, c});
    return out;
}

TEST_F(BoardTest, AHalfDoneLevelResumesAfterARestart) {
    gm->Current_Level = 6;
    PlayCareer(6);
    Wait(1.1);
    Spell("rat");
    Wait(0.3);
    Spell("trap");
    Wait(0.3);
    const auto before = RevealedCells(board());
    // Three cells of "rat" and four of "trap", less the T they share at (0, 2).
    ASSERT_EQ(before.size(), 6u);

    Shutdown();
    Boot();
    ASSERT_EQ(gm->Current_Level, 6) << "the profile comes back from the store";
    PlayCareer(6);
    Wait(1.1);
    EXPECT_EQ(RevealedCells(board()), before);
    EXPECT_EQ(shown({{0, 0}, {0, 1}, {0, 2}}), "RAT");
    EXPECT_EQ(shown({{0, 2}, {1, 2}, {2, 2}, {3, 2}}), "TRAP");
    EXPECT_EQ(board().wordsDrawnBefore.size(), 2u) << "words whose cells are all shown count as found";
    EXPECT_EQ(o.lookUp->wordsInLevel.size(), 2u);
    EXPECT_EQ(board().Visible_Buttons.size(), 14u - 6u);
    ClearSounds();
    Spell("rat");
    Wait(0.3);
    EXPECT_EQ(board().gradeCount, 0) << "a restored word is a repeat";
}

// Level 1: "cat" down column 0, "act" across row 1.
TEST_F(BoardTest, SavedProgressThatDoesNotFitTheLevelIsClearedAtTheFirstConflict) {
    struct Case {
        const char* saved;
        std::set<std::pair<int, int>> shown;
        bool cleared;
    };
    // Entries apply in order until one conflicts. In "1-1-C,2-2-X," the C is shown, then X meets
    // the C of "act" at (1, 1): the text is cleared, but the first cell stays revealed.
    const Case cases[] = {
        {"1-1-C,2-1-A,3-1-T,", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"1-1-C,1-1-C,", {{0, 0}}, true},          // a cell already revealed
        {"1-1-C,2-2-X,", {{0, 0}}, true},          // a letter the level does not have there
        {"1-2-A,", {}, true},                      // not a letter cell
        {"4-1-C,", {}, true},                      // outside the grid
        {"1-1-C,2-1,", {{0, 0}}, true},            // malformed entry
        {"x-1-C,", {}, true},                      // not a number
        {"0-1-C,", {}, true},                      // rows count from 1
        {"2147483647-1-C,", {}, true},             // far outside the grid
        {"1-1-c,", {{0, 0}}, false},               // the letter's case does not matter
    };
    gm->Current_Level = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        services->store().set_string("SavedCareer", c.saved);
        ClearWheel();
        PlayCareer(1);
        EXPECT_EQ(RevealedCells(board()), c.shown);
        EXPECT_EQ(saved("SavedCareer"), c.cleared ? "" : c.saved);
    }
}

TEST_F(BoardTest, FirstPlayGiftsOfTheEarlyLevels) {
    gm->Current_Level = 2;
    gm->hintsCount = 3;
    PlayCareer(2);
    EXPECT_EQ(gm->hintsCount, 1) << "set to one, not added";
    Wait(1.1);
    EXPECT_EQ(o.tutorial->step, "ShowAbilityTutorial:hint");

    gm->Current_Level = 9;
    // Starting from zero makes any gift visible.
    gm->rocketsCount = 0;
    ClearWheel();
    PlayCareer(4, /*played_before=*/true);
    EXPECT_EQ(gm->rocketsCount, 0) << "a replay gives nothing";
}

}  // namespace
}  // namespace boardtest
