/*
 * Plays levels on the running board to check the coins on a bonus word's cells: where they sit,
 * when they are added to coinsCount, and which cells go without one because saved progress already
 * shows them. The coin tests set Current_Level, load the level and wait about a second before they
 * read the grid. Two smaller tests pin the coin's scale by cell size and the codes cells report.
 */
#include "board_fixture.h"
#include "crossword/grid_layout.h"
#include "engine/ui/input.h"

namespace boardtest {
namespace {

// Level 6's bonus word "tap" runs down column 0 from row 2, apart from the crossword.
TEST_F(BoardTest, BonusWordCarriesOneCoinPerCellPaidAtTheEndOfEachFlight) {
    gm->Current_Level = 6;
    PlayCareer(6);
    Wait(1.1);
    ASSERT_EQ(board().bonusWord.word, "tap");
    int coins_on_grid = 0;
    for (int r = 0; r < board().length; ++r)
        for (int c = 0; c < board().width; ++c)
            if (cell(r, c)->IHaveBonus) ++coins_on_grid;
    EXPECT_EQ(coins_on_grid, 3);
    for (int r = 2; r < 5; ++r) {
        EXPECT_TRUE(cell(r, 0)->IHaveBonus);
        EXPECT_EQ(cell(r, 0)->Included_Words, std::vector<std::string>{"tap"}) << "the bonus word crosses nothing";
        EXPECT_FLOAT_EQ(cell(r, 0)->Bonus->transform()->localScale().x, quabon::BonusCoinScale(board().cellWidth));
    }

    // Letters come before money: 0.3 s after the release TAP is shown but the total is still
    // `before`; about 0.7 s later it is before + 3.
    const int before = gm->coinsCount;
    Spell("tap");
    Wait(0.3);
    EXPECT_EQ(shown({{2, 0}, {3, 0}, {4, 0}}), "TAP");
    EXPECT_EQ(gm->coinsCount, before) << "a coin is counted when it lands";
    // A shuffle while the coins fly does not lose them.
    auto shuffle = ui::Screen::CanvasToScreen(Vector2(o.wheel.shuffleButton->transform()->position()));
    ui::Input::QueuePointer(1, ui::PointerPhase::Down, shuffle);
    run.Step();
    ui::Input::QueuePointer(1, ui::PointerPhase::Up, shuffle);
    Wait(0.7);
    EXPECT_EQ(gm->coinsCount, before + 3);
    EXPECT_FALSE(cell(2, 0)->Bonus) << "the collected coin is gone";

    Spell("tap");  // a repeat reveals nothing new and pays nothing
    Wait(1.0);
    EXPECT_EQ(gm->coinsCount, before + 3);
}

TEST_F(BoardTest, NoCoinOnACellAlreadyRevealedFromSavedProgress) {
    gm->Current_Level = 6;
    // Saved rows and columns count from 1, so "3-1-T" is the letter T at cell(2, 0). It is stored
    // first because loading the level applies it.
    services->store().set_string("SavedCareer", "3-1-T,");
    PlayCareer(6);
    Wait(1.1);
    EXPECT_EQ(shown({{2, 0}, {3, 0}, {4, 0}}), "T..");
    EXPECT_FALSE(cell(2, 0)->IHaveBonus);
    EXPECT_TRUE(cell(3, 0)->IHaveBonus && cell(4, 0)->IHaveBonus);
}

TEST(GridCellTest, CoinScaleByCellSize) {
    // The sizes sit on both sides of each step: 175/176, 281/282 and 508/509.
    const std::pair<float, float> cases[] = {{175, 0.66f}, {176, 0.75f}, {281, 0.75f}, {282, 0.6f},
                                             {508, 0.6f},  {509, 0.66f}, {100, 0.66f}};
    for (auto [size, scale] : cases) EXPECT_FLOAT_EQ(quabon::BonusCoinScale(size), scale) << size;
}

TEST_F(BoardTest, CellCodesFollowTheRowAndCellNames) {
    gm->Current_Level = 1;
    PlayCareer(1);
    EXPECT_EQ(cell(0, 0)->GetCellCode(), "0,0");
    EXPECT_EQ(cell(1, 2)->GetCellCode(), "1,2");
    // Names count from 1 and codes from 0: "Cell 3" in "Row 2" is "1,2".
    EXPECT_EQ(cell(1, 2)->gameObject()->name(), "Cell 3");
    EXPECT_EQ(cell(1, 2)->transform()->parent()->gameObject()->name(), "Row 2");
}

}  // namespace
}  // namespace boardtest
