/*
 * Places the children of a layout group in a row, a column or a grid by writing their anchors,
 * sizes and positions. Both kinds of group take their children from rectChildren, work out the
 * space needed, let StartOffset align it within the padding, and write the result through
 * SetChildAlongAxis. Axis 0 is horizontal and axis 1 vertical throughout, and positions are
 * distances from the left or top edge. Rows and columns share one implementation, in which
 * vertical_ tells which axis the children follow.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_utility.h"

namespace ui {
namespace {

float component(engine::Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

void set_component(engine::Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

bool ignores_layout(const engine::GameObject& go) {
    // A disabled LayoutElement has no say, so its object is laid out as usual.
    for (const auto& c : go.components())
        if (auto* e = dynamic_cast<LayoutElement*>(c.get()); e && e->enabled() && e->ignoreLayout) return true;
    return false;
}

}  // namespace

std::vector<engine::Transform*> LayoutGroup::rectChildren() const {
    std::vector<engine::Transform*> out;
    for (const auto& child : transform()->children())
        if (child->activeInHierarchy() && !ignores_layout(*child)) out.push_back(child->transform());
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The alignment is read as a cell of a 3 by 3 table, column by remainder and row by quotient:
    // value 5 gives 1 (right) across and 0.5 (middle) down.
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required_without_padding) const {
    float required = required_without_padding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = component(transform()->rect().size(), axis);
    // With 200 available, padding of 10 on both sides and 100 required, the surplus is 80, and
    // centred content starts at 10 + 40 = 50. The surplus is negative when content does not fit;
    // centred content then sticks out equally at both ends.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(engine::Transform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, component(child->sizeDelta(), axis));
}

void LayoutGroup::SetChildAlongAxis(engine::Transform* child, int axis, float pos, float size) {
    // With both anchors on the parent's top-left corner, sizeDelta is the child's own size and
    // anchoredPosition is measured from that corner.
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    engine::Vector2 size_delta = child->sizeDelta();
    set_component(size_delta, axis, size);
    child->SetSizeDelta(size_delta);
    engine::Vector2 anchored = child->anchoredPosition();
    engine::Vector2 pivot = child->pivot();
    // The position is that of the pivot, not of the edge, and y points up, hence the minus signs.
    // For pos 10 and size 100, a centred pivot gives 60 across and -60 down.
    set_component(anchored, axis, axis == 0 ? pos + size * pivot.x : -pos - size * (1 - pivot.y));
    child->SetAnchoredPosition(anchored);
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(engine::Transform* child,
                                                                                      int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes s;
    if (!control) {
        // A size the group does not control is fixed: minimum and preferred are both what the
        // child has now.
        s.min = s.preferred = component(child->sizeDelta(), axis);
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        // An unset flexible size can be negative (-1 in LayoutElement) and must not take away from
        // the total.
        s.flexible = std::max(0.0f, LayoutUtility::GetFlexibleSize(child, axis));
    }
    // Expanding gives the child at least one share of the spare space. If its size is not
    // controlled, its slot grows while the child stays as it is.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::Calc(int axis) const {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    Totals t{pad, pad, 0};
    // True when this axis runs across the line of children: the widths in a column or the heights
    // in a row. The largest child then decides the total, where along the line they add up.
    bool along_other = vertical_ != (axis == 1);
    auto children = rectChildren();
    for (engine::Transform* child : children) {
        ChildSizes s = SizesOf(child, axis);
        if (along_other) {
            t.min = std::max(s.min + pad, t.min);
            t.preferred = std::max(s.preferred + pad, t.preferred);
            t.flexible = std::max(s.flexible, t.flexible);
        } else {
            t.min += s.min + spacing;
            t.preferred += s.preferred + spacing;
            t.flexible += s.flexible;
        }
    }
    if (!along_other && !children.empty()) {
        // Spacing was added after each child, the last one included. Three children of 50 with
        // spacing 10 and padding 20 come to 190.
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    // Widths go first because a preferred height can depend on the width, as it does in
    // GridLayoutGroup::PreferredSize.
    SetAlongAxis(0);
    SetAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetAlongAxis(int axis) {
    float size = component(transform()->rect().size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = AlignmentOnAxis(axis);
    bool along_other = vertical_ != (axis == 1);
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    auto children = rectChildren();

    if (along_other) {
        float inner = size - pad;
        for (engine::Transform* child : children) {
            ChildSizes s = SizesOf(child, axis);
            // With a size of 200 and padding of 20, a child preferring 100 gets 100, or the whole
            // inner 180 if it is flexible. A minimum above the inner size wins and the child
            // overflows. The inner max keeps the upper bound from falling below the lower one,
            // which std::clamp requires.
            float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            float start = StartOffset(axis, required);
            if (control) SetChildAlongAxis(child, axis, start, required);
            else SetChildAlongAxis(child, axis, start + (required - component(child->sizeDelta(), axis)) * alignment);
        }
        return;
    }

    Totals totals = Calc(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexible_multiplier = 0;
    float surplus = size - totals.preferred;
    if (surplus > 0) {
        // Nothing can grow, so the children move as one block. The padding is taken off here
        // because StartOffset adds it again.
        if (totals.flexible == 0) pos = StartOffset(axis, totals.preferred - pad);
        else flexible_multiplier = surplus / totals.flexible;
    }
    float min_max_lerp = 0;
    // Between minimum and preferred size the children grow in step: totals of 100 and 300 in a
    // size of 200 give 0.5. Equal totals would divide by zero, and 0 is right for them, as each
    // child's minimum is then its preferred size.
    if (totals.min != totals.preferred)
        min_max_lerp = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
    for (engine::Transform* child : children) {
        ChildSizes s = SizesOf(child, axis);
        // The flexible part is nonzero only once the preferred sizes fit. A surplus of 60 over
        // shares of 1 and 2 adds 20 and 40.
        float child_size = s.min + (s.preferred - s.min) * min_max_lerp + s.flexible * flexible_multiplier;
        if (control) SetChildAlongAxis(child, axis, pos, child_size);
        else SetChildAlongAxis(child, axis, pos + (child_size - component(child->sizeDelta(), axis)) * alignment);
        // Advances by the slot, not by the child's own size, so uncontrolled children keep evenly
        // reserved places.
        pos += child_size + spacing;
    }
}

float GridLayoutGroup::MinSize(int axis) const {
    int n = static_cast<int>(rectChildren().size());
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float cell = component(cellSize, axis), space = component(spacing, axis);
    int count = 1;
    if (axis == 0) {
        // The fixed direction has its given count and the other one is rounded up: 7 children in 3
        // columns need 3 rows. A flexible grid asks for a single cell as its minimum.
        if (constraint == Constraint::FixedColumnCount) count = constraintCount;
        else if (constraint == Constraint::FixedRowCount) count = (n + constraintCount - 1) / std::max(1, constraintCount);
    } else {
        if (constraint == Constraint::FixedColumnCount) count = (n + constraintCount - 1) / std::max(1, constraintCount);
        else if (constraint == Constraint::FixedRowCount) count = constraintCount;
    }
    count = std::max(count, n == 0 ? 0 : 1);
    return pad + cell * count + space * std::max(0, count - 1);
}

float GridLayoutGroup::PreferredSize(int axis) const {
    if (constraint != Constraint::Flexible) return MinSize(axis);
    int n = static_cast<int>(rectChildren().size());
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    if (axis == 0) {
        // Aims at a square: 7 children prefer 3 columns.
        int count = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        return pad + cellSize.x * count + spacing.x * std::max(0, count - 1);
    }
    // Rows follow from how many cells fit across the current width.
    float width = transform()->rect().width;
    // The last cell has no gap after it, so one spacing is added to the width before dividing: 320
    // holds three cells of 100 with gaps of 10. The 0.001 keeps rounding from losing a cell that
    // fits exactly.
    int across = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    int rows = (n + across - 1) / across;
    return pad + cellSize.y * rows + spacing.y * std::max(0, rows - 1);
}

void GridLayoutGroup::SetLayout() {
    auto children = rectChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    engine::Vector2 size = transform()->rect().size();
    int count_x = 1, count_y = 1;
    int limit = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        count_x = limit;
        if (n > count_x) count_y = n / count_x + (n % count_x > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        count_y = limit;
        if (n > count_y) count_x = n / count_y + (n % count_y > 0 ? 1 : 0);
    } else {
        auto fit = [](float available, float cell, float space) {
            // Cells that take no room fit without limit; the count is clamped to the number of
            // children below.
            if (cell + space <= 0) return 1 << 30;
            return std::max(1, static_cast<int>(std::floor((available + space + 0.001f) / (cell + space))));
        };
        count_x = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
        count_y = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
    }
    int corner_x = static_cast<int>(startCorner) % 2;
    int corner_y = static_cast<int>(startCorner) / 2;
    int per_main, actual_x, actual_y;
    if (startAxis == Axis::Horizontal) {
        per_main = count_x;
        // Cuts the counts to the cells in use, so that alignment works on the real block: 7
        // children with room for 3 columns and 5 rows use 3 by 3. The early return for no children
        // keeps these upper bounds at 1 or more.
        actual_x = std::clamp(count_x, 1, n);
        actual_y = std::clamp(count_y, 1, (n + per_main - 1) / per_main);
    } else {
        per_main = count_y;
        actual_y = std::clamp(count_y, 1, n);
        actual_x = std::clamp(count_x, 1, (n + per_main - 1) / per_main);
    }
    engine::Vector2 required{actual_x * cellSize.x + (actual_x - 1) * spacing.x,
                             actual_y * cellSize.y + (actual_y - 1) * spacing.y};
    engine::Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px = startAxis == Axis::Horizontal ? i % per_main : i / per_main;
        int py = startAxis == Axis::Horizontal ? i / per_main : i % per_main;
        // Mirrored within the columns in use, so that with 3 of them the first child goes to
        // column 2 and the fill runs leftwards. Rows do the same from the bottom.
        if (corner_x == 1) px = actual_x - 1 - px;
        if (corner_y == 1) py = actual_y - 1 - py;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

}  // namespace ui
