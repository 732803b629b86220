#include "board_fixture.h"
#include "crossword/grid_layout.h"
#include "crossword/letter_spawner.h"

namespace boardtest {
namespace {

struct LayoutCase {
    int rows, columns;
    bool custom;
    float cell, font, height, wheel;
    bool fitted;
};

// Wheel positions are for the reference canvas height.
const LayoutCase kLayouts[] = {
    {3, 3, false, 581.37f, 252.77f, 1516.f, -793.51f, false},
    {4, 5, false, 446.41f, 194.09f, 1516.f, -793.51f, false},
    {7, 7, false, 284.67f, 142.33f, 1640.f, -916.09f, false},
    {9, 13, false, 202.73f, 101.37f, 1640.f, -916.09f, true},
    {10, 13, false, 201.82f, 100.91f, 1640.f, -916.09f, false},
    {12, 10, false, 169.02f, 84.51f, 1640.f, -916.09f, false},
    {8, 8, true, 237.50f, 118.75f, 1640.f - 0.1f * 258.148f * 8, -916.09f, false},
};

TEST(GridLayoutTest, SizesByRowsAndColumns) {
    for (const auto& c : kLayouts) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns) + (c.custom ? " custom" : ""));
        auto g = quabon::ComputeGridLayout(c.rows, c.columns, c.custom);
        EXPECT_NEAR(g.cell, c.cell, 0.01f);
        EXPECT_NEAR(g.fontSize, c.font, 0.01f);
        EXPECT_NEAR(g.gridHeight, c.height, 0.01f);
        EXPECT_NEAR(quabon::ScaleToCanvasHeight(g.letterSpawner, 3416), c.wheel, 0.01f);
        EXPECT_NEAR(g.rowPadding, -c.cell / 4.25f, 0.01f);
        EXPECT_NEAR(g.cellPadding, -c.cell / 3.4f, 0.01f);
        EXPECT_EQ(g.widthFitted, c.fitted);
        if (c.fitted) {
            EXPECT_NEAR((g.cell + g.cellPadding) * c.columns - g.cellPadding, 1920.f, 0.01f);
        }
    }
}

// What is drawn fits: on every career and daily level, each letter cell lies inside the frame drawn
// behind the grid, and the frame inside the screen.
TEST_F(BoardTest, EveryLevelsCellsLieInsideTheFrameAndTheFrameOnTheScreen) {
    const engine::Rect screen = ui::Screen::canvasRect();
    const engine::Rect outer = board().GridFrame->worldRect();
    ASSERT_GE(outer.xMin(), screen.xMin());
    ASSERT_LE(outer.xMax(), screen.xMax());
    ASSERT_GE(outer.yMin(), screen.yMin());
    ASSERT_LE(outer.yMax(), screen.yMax());
    // The frame's outline, which its picture draws inside its rectangle.
    const engine::Rect frame{outer.x + 60, outer.y + 60, outer.width - 120, outer.height - 120};
    gm->beesCount = 0;
    gm->Current_Level = 1035;
    auto check = [&](const std::string& level) {
        int outside = 0;
        for (const auto& row : board().Rows)
            for (int i = 0; i < row->transform()->childCount(); ++i) {
                engine::Transform* cell = row->transform()->GetChild(i);
                if (!cell->gameObject()->CompareTag("Used") && !cell->gameObject()->CompareTag("Full")) continue;
                // At its full size: the scale-in has only begun.
                const auto centre = cell->position();
                const auto half = cell->sizeDelta() * 0.5f;
                const auto scale = row->transform()->lossyScale();
                const float x0 = centre.x - half.x * scale.x, x1 = centre.x + half.x * scale.x;
                const float y0 = centre.y - half.y * scale.y, y1 = centre.y + half.y * scale.y;
                if (x0 < frame.xMin() || x1 > frame.xMax() || y0 < frame.yMin() || y1 > frame.yMax()) ++outside;
            }
        EXPECT_EQ(outside, 0) << level << ": cells outside the frame";
    };
    for (const auto& level : CareerLevels()) {
        ClearWheel();
        PlayCareer(level.LevelID, true);
        check("career level " + std::to_string(level.LevelID));
    }
    for (const auto& level : DailyLevels()) {
        ClearWheel();
        gm->DailyChallengeLevelID = 1000;  // nothing restored
        PlayDaily(level);
        check("daily level " + std::to_string(level.LevelID));
    }
}

// The board lays its rows and cells out by those sizes and moves the wheel.
TEST_F(BoardTest, BoardAppliesTheLayout) {
    quabon::CustomGird grid;
    grid.levelCharacters = "abcdefgh";
    grid.gridWidth = 8;
    grid.gridHeight = 8;
    grid.wordCount = 1;
    grid.gridWords = {{"abc", 0, 0, 0}};
    gm->SetMode(GameMode::CustomBuilt);
    board().PlayCustomLevel(grid);
    run.Step();
    EXPECT_NEAR(board().cellWidth, 237.50f, 0.01f);
    EXPECT_NEAR(board().transform()->sizeDelta().y, 1640.f - 0.1f * 258.148f * 8, 0.01f);
    // The table's -916.09 would sink the disc under the bottom banner: it stops just above it.
    EXPECT_NEAR(o.wheel.spawner->transform()->anchoredPosition().y, -1708.f + 240.f + 620.f, 0.01f);
    ASSERT_EQ(board().Rows.size(), 8u);
    EXPECT_EQ(board().Rows[7]->name(), "Row 8");
    engine::Transform* c = board().Rows[0]->transform()->GetChild(7);
    EXPECT_EQ(c->gameObject()->name(), "Cell 8");
    EXPECT_NEAR(c->sizeDelta().x, 237.50f, 0.01f);
    EXPECT_NEAR(c->GetChild(3)->sizeDelta().x, 0.95f * 237.50f, 0.01f);
    // Neighbouring cells overlap by the cell padding.
    float step = c->anchoredPosition().x - board().Rows[0]->transform()->GetChild(6)->anchoredPosition().x;
    EXPECT_NEAR(step, 237.50f - 237.50f / 3.4f, 0.05f);
    EXPECT_EQ(board().Visible_Buttons.size(), 3u);
    EXPECT_EQ(cell(0, 3)->txt->text(), "") << "a cell outside every word is blank";
}

// A generated grid with a word placed near the int limit shows no cell for it and nothing wraps
// round onto the board (the sanitizer build stops at the overflow).
TEST_F(BoardTest, AWordPlacedNearTheIntLimitTakesNoCell) {
    quabon::CustomGird grid;
    grid.levelCharacters = "abc";
    grid.gridWidth = 3;
    grid.gridHeight = 3;
    grid.wordCount = 2;
    grid.gridWords = {{"abc", 0, 2147483646, 0}, {"abc", 1, 0, 2147483646}};
    gm->SetMode(GameMode::CustomBuilt);
    board().PlayCustomLevel(grid);
    run.Step();
    EXPECT_TRUE(board().Visible_Buttons.empty());
}

}  // namespace
}  // namespace boardtest
