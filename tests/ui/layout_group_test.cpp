/*
 * Checks the layout groups against positions worked out by hand. A table drives the first test:
 * each case builds a group and its children, forces one rebuild and compares the centre and size
 * of every active child. The other two tests take different ways in: a whole frame that lays out
 * on its own and shows in world positions, and a preferred size asked for without any rebuild.
 */
#include "engine/ui/layout_group.h"

#include <functional>

#include "engine/ui/layout_utility.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// One case of the table. child_sizes, positions and sizes run in parallel, with one entry per
// active child in order of creation, so a new child needs an entry in all three.
struct LayoutCase {
    const char* name;
    Vector2 group_size;
    std::vector<Vector2> child_sizes;
    std::function<void(GameObject&)> make_layout;
    // Expected anchored positions (from the group's upper-left corner) and sizes after layout.
    std::vector<Vector2> positions;
    std::vector<Vector2> sizes;
};

class LayoutGroupTest : public UiTest {};

TEST_F(LayoutGroupTest, PositionsMatchHandComputedTables) {
    const LayoutCase cases[] = {
        {"vertical, negative spacing, padding, upper centre",
         {400, 1000},
         {{100, 50}, {200, 80}, {120, 40}},
         [](GameObject& g) {
             auto v = g.AddComponent<ui::VerticalLayoutGroup>();
             v->spacing = -20;
             // The order is left, right, top, bottom. The first centre lies at 30 + 50 / 2 = 55
             // below the top. The second child starts at 30 + 50 - 20 = 60, so its centre is at
             // 100; the third starts at 120, centre 140.
             v->padding = {10, 10, 30, 0};
             v->childAlignment = ui::TextAnchor::UpperCenter;
             v->childForceExpandWidth = v->childForceExpandHeight = false;
         },
         {{200, -55}, {200, -100}, {200, -140}},
         {{100, 50}, {200, 80}, {120, 40}}},
        {"horizontal, forced expansion shares the surplus",
         {600, 200},
         {{100, 50}, {100, 50}, {200, 50}},
         [](GameObject& g) {
             auto h = g.AddComponent<ui::HorizontalLayoutGroup>();
             // The children and two gaps take 100 + 100 + 200 + 20 = 420 of 600, and the surplus
             // of 180 gives each slot 60 more. Slots start at 0, 170 and 340; the children keep
             // their widths and sit at the left of their slots, with centres at 50, 220 and 440.
             h->spacing = 10;
             h->childAlignment = ui::TextAnchor::MiddleLeft;
         },
         {{50, -100}, {220, -100}, {440, -100}},
         {{100, 50}, {100, 50}, {200, 50}}},
        {"horizontal controlling widths",
         {600, 200},
         {{100, 50}, {100, 50}},
         [](GameObject& g) {
             auto h = g.AddComponent<ui::HorizontalLayoutGroup>();
             h->spacing = 20;
             // With its width controlled, each child gets (600 - 20) / 2 = 290 in place of its own
             // 100. The height stays 50, and the lower alignment puts the centre at 200 - 25 = 175
             // below the top.
             h->childControlWidth = true;
             h->childForceExpandHeight = false;
             h->childAlignment = ui::TextAnchor::LowerLeft;
         },
         {{145, -175}, {455, -175}},
         {{290, 50}, {290, 50}}},
        {"grid of board rows: one column, rows overlapping",
         {1920, 1516},
         {{10, 10}, {10, 10}, {10, 10}},
         [](GameObject& g) {
             auto grid = g.AddComponent<ui::GridLayoutGroup>();
             grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
             grid->constraintCount = 1;
             grid->cellSize = {1920, 581.37f};
             // A negative spacing makes the rows overlap: the step is 581.37 - 136.79 = 444.58, so
             // the centres go from 290.685 to 735.265 and 1179.845.
             grid->spacing = {0, -136.79f};
         },
         {{960, -290.685f}, {960, -735.265f}, {960, -1179.845f}},
         {{1920, 581.37f}, {1920, 581.37f}, {1920, 581.37f}}},
        {"grid of three columns, centred, negative column spacing",
         {500, 500},
         std::vector<Vector2>(7, Vector2{1, 1}),
         [](GameObject& g) {
             auto grid = g.AddComponent<ui::GridLayoutGroup>();
             grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
             grid->constraintCount = 3;
             grid->cellSize = {100, 100};
             grid->spacing = {-10, 20};
             // Three columns take 300 - 20 = 280 of 500, which leaves 110 on the left and a first
             // centre at 160, then steps of 90. Seven children make three rows, 340 high, so the
             // top margin is 80, and the seventh child starts the last row at the left.
             grid->childAlignment = ui::TextAnchor::MiddleCenter;
         },
         {{160, -130}, {250, -130}, {340, -130}, {160, -250}, {250, -250}, {340, -250}, {160, -370}},
         std::vector<Vector2>(7, Vector2{100, 100})},
        {"grid of one row, cells from the right",
         {1000, 300},
         {{1, 1}, {1, 1}, {1, 1}},
         [](GameObject& g) {
             auto grid = g.AddComponent<ui::GridLayoutGroup>();
             grid->constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
             grid->constraintCount = 1;
             grid->cellSize = {200, 200};
             grid->spacing = {-50, 0};
             // The row is 600 - 100 = 500 wide and still sits at the left of the group; only the
             // filling order turns round. The first cell takes the right end, centre 400, and the
             // next ones step back by 150.
             grid->startCorner = ui::GridLayoutGroup::Corner::UpperRight;
         },
         {{400, -100}, {250, -100}, {100, -100}},
         std::vector<Vector2>(3, Vector2{200, 200})},
    };
    auto canvas = MakeCanvas("Canvas");
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = MakeBox(c.name, canvas.get(), {0, 0}, c.group_size, false);
        c.make_layout(*group);
        std::vector<Ref<GameObject>> children;
        for (std::size_t i = 0; i < c.child_sizes.size(); ++i) {
            children.push_back(MakeBox("child " + std::to_string(i), group.get(), {0, 0}, c.child_sizes[i], false));
            // An inactive child takes no place.
            if (i == 0) MakeBox("inactive", group.get(), {0, 0}, {999, 999}, false)->SetActive(false);
        }
        // Rebuilds at once, without a frame, and only when all the children are in place.
        ui::LayoutRebuilder::ForceRebuildLayoutImmediate(group->transform());
        ASSERT_EQ(children.size(), c.positions.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            Vector2 p = children[i]->transform()->anchoredPosition();
            Vector2 s = children[i]->transform()->sizeDelta();
            EXPECT_NEAR(p.x, c.positions[i].x, 0.01f) << "child " << i;
            EXPECT_NEAR(p.y, c.positions[i].y, 0.01f) << "child " << i;
            EXPECT_NEAR(s.x, c.sizes[i].x, 0.01f) << "child " << i;
            EXPECT_NEAR(s.y, c.sizes[i].y, 0.01f) << "child " << i;
        }
        group->SetActive(false);
    }
}

TEST_F(LayoutGroupTest, FrameLaysOutWithoutAPainterAndWorldPositionsFollow) {
    auto canvas = MakeCanvas("Canvas");
    auto column = MakeBox("Column", canvas.get(), {0, 0}, {400, 1000}, false);
    auto v = column->AddComponent<ui::VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    v->childForceExpandWidth = false;
    auto first = MakeBox("First", column.get(), {0, 0}, {100, 50});
    auto second = MakeBox("Second", column.get(), {0, 0}, {100, 50});
    run.Step();
    // The column's upper-left corner is at (760, 2208) on the canvas.
    Vector2 a = first->transform()->position();
    // World y grows upwards, so the second child lies 50 below the first: 2208 - 25 = 2183, then
    // 2133.
    Vector2 b = second->transform()->position();
    EXPECT_NEAR(a.x, 810, 0.01f);
    EXPECT_NEAR(a.y, 2183, 0.01f);
    EXPECT_NEAR(b.y, 2133, 0.01f);
}

TEST_F(LayoutGroupTest, PreferredSizeOfAGroupAddsChildrenSpacingAndPadding) {
    auto canvas = MakeCanvas("Canvas");
    auto row = MakeBox("Row", canvas.get(), {0, 0}, {10, 10}, false);
    auto h = row->AddComponent<ui::HorizontalLayoutGroup>();
    h->spacing = -15;
    h->padding = {5, 7, 0, 0};
    MakeBox("a", row.get(), {0, 0}, {100, 40}, false);
    MakeBox("b", row.get(), {0, 0}, {60, 90}, false);
    // Along the row the sizes add up, here to 157 with the negative spacing counted once for two
    // children. Across it the tallest child decides: 90.
    EXPECT_FLOAT_EQ(ui::LayoutUtility::GetPreferredSize(row->transform(), 0), 5 + 100 - 15 + 60 + 7);
    EXPECT_FLOAT_EQ(ui::LayoutUtility::GetPreferredSize(row->transform(), 1), 90);
}

}  // namespace
}  // namespace uitest
