// The match board's layout, the backgrounds' table, the computer's pace and the cell code reader.
#include "match_fixture.h"

#include "online/background_online.h"
#include "online/match_message_checks.h"

namespace {

struct LayoutCase {
    int rows, columns;
    float cell, font, height;
};

class MatchLayoutTest : public MatchTest, public ::testing::WithParamInterface<LayoutCase> {};

// A three-letter word fits all the grids tried, so the sizes can differ only through the rows and
// columns.
TEST_P(MatchLayoutTest, CellsFontAndBoardHeight) {
    const auto& p = GetParam();
    Launch(false, "blue", 0, p.rows, p.columns, "cat", "cat@0,0,0");
    // The font is no fixed share of the cell: 135 of 270 is one half, while 113.53 of 261.12 is
    // about 0.435.
    EXPECT_NEAR(board().cellWidth, p.cell, 0.01);
    EXPECT_NEAR(board().fontSize, p.font, 0.01);
    EXPECT_NEAR(board().gridHeight, p.height, 0.01);
    EXPECT_NEAR(game().CurrentFontSize, p.font, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MatchLayoutTest,
                         ::testing::Values(LayoutCase{7, 8, 270.0f, 135.0f, 1434.57f},
                                           LayoutCase{6, 10, 261.12f, 113.53f, 1327.43f},
                                           LayoutCase{5, 6, 343.63f, 149.40f, 1329.25f}));

// The expected placement for one background index. Sprite names count from 1, so index 6 shows
// "OnlineBG/7".
struct BackgroundCase {
    int chosen;
    const char* sprite;
    float lettersY, shuffleX, emojiY;
    engine::Color rocketTint;
};

class MatchBackgroundTest : public MatchTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(MatchBackgroundTest, TheChosenPictureAndItsRow) {
    const auto& p = GetParam();
    Launch(false, "purple", p.chosen);
    auto& bg = *board().GameBackGround;
    EXPECT_EQ(bg.BG->sprite().name, p.sprite);
    EXPECT_FLOAT_EQ(bg.letters->localPosition().y, p.lettersY);
    EXPECT_FLOAT_EQ(bg.shuffle->localPosition().x, p.shuffleX);
    EXPECT_FLOAT_EQ(bg.emoji->localPosition().y, p.emojiY);
    // The rocket and the hint share one tint, so a row of the table needs a single colour for
    // both.
    EXPECT_EQ(bg.rocketBG->color(), p.rocketTint);
    EXPECT_EQ(bg.hintBG->color(), p.rocketTint);
    // These two sizes are the same for each picture tried; only the positions and the tint change
    // with the index.
    EXPECT_EQ(bg.letters->sizeDelta(), (engine::Vector2{3000, 3500}));
    EXPECT_EQ(bg.solarRay->sizeDelta(), (engine::Vector2{1920, 3416}));
}

INSTANTIATE_TEST_SUITE_P(Rows, MatchBackgroundTest,
                         ::testing::Values(
                             BackgroundCase{0, "OnlineBG/1", 768.6f, -128, 708.9f, engine::Color::FromBytes(104, 174, 154)},
                             BackgroundCase{6, "OnlineBG/7", 870, 406, 1109, engine::Color::FromBytes(221, 221, 221)},
                             BackgroundCase{8, "OnlineBG/9", 982, 406, 1310, engine::Color::FromBytes(255, 234, 234)}));

// At equal width the tall screen needs about a quarter more, near 2400 / 1920 = 1.25, while the
// plain one is already covered at almost 1.
TEST(MatchBackgroundScale, CoversTallAndPlainScreens) {
    EXPECT_NEAR(quabon::BackgroundOnline::CoverFactor(1080, 2400), 1.2485, 0.001);
    EXPECT_NEAR(quabon::BackgroundOnline::CoverFactor(1080, 1920), 1.0011, 0.0005);
}

// The lead is the computer's words minus the player's, and the bounds are in the unit of the even
// step passed in.
struct PaceCase {
    int lead;
    float low, high;
};

class ComputerPaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(ComputerPaceTest, NextDelayBoundsByLead) {
    auto [low, high] = quabon::AIScript::DelayBounds(GetParam().lead, 20);
    EXPECT_FLOAT_EQ(low, GetParam().low);
    EXPECT_FLOAT_EQ(high, GetParam().high);
}

// With an even step of 20, a lead of 3 stretches the upper bound to 3 x 20 = 60, a lead of 1 gives
// exactly 20, and a level score lowers the bottom to 16.
INSTANTIATE_TEST_SUITE_P(Leads, ComputerPaceTest,
                         ::testing::Values(PaceCase{3, 20, 60}, PaceCase{1, 20, 20}, PaceCase{0, 16, 20},
                                           PaceCase{-2, 1, 20}, PaceCase{-60, 30, 20}));

struct CodeCase {
    const char* code;
    int row, cell;  // -1: refused
};

class CellCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CellCodeTest, ReadsOnlyCellsOfTheGrid) {
    // With 7 rows and 8 columns the last valid code is "6,7".
    auto at = quabon::match::ReadCellCode(GetParam().code, 7, 8);
    if (GetParam().row < 0) {
        EXPECT_FALSE(at) << GetParam().code;
    } else {
        // The result is optional, so it must hold a value before the lines below dereference it.
        ASSERT_TRUE(at) << GetParam().code;
        EXPECT_EQ(at->first, GetParam().row);
        EXPECT_EQ(at->second, GetParam().cell);
    }
}

// Commas around the pair are tolerated, but a sign, a space, a third number or an index one past
// the edge refuses the whole code.
INSTANTIATE_TEST_SUITE_P(Codes, CellCodeTest,
                         ::testing::Values(CodeCase{"0,0", 0, 0}, CodeCase{"6,7", 6, 7}, CodeCase{",1,2,", 1, 2},
                                           CodeCase{"7,0", -1, 0}, CodeCase{"0,8", -1, 0}, CodeCase{"1", -1, 0},
                                           CodeCase{"1,2,3", -1, 0}, CodeCase{"+1,2", -1, 0}, CodeCase{"1, 2", -1, 0},
                                           CodeCase{"", -1, 0}, CodeCase{"x,1", -1, 0}));

}  // namespace
