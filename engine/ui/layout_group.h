#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/math/vector.h"
#include "engine/ui/painter.h"
#include "engine/ui/roles.h"

namespace engine {
class Transform;
}

namespace ui {

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Places the active children of its object (those not ignoring layout). Positions are measured
// from the object's upper-left corner; a driven child gets its anchors at that corner.
class LayoutGroup : public engine::Behaviour {
public:
    LayoutGroup() { AddRoles(role::kLayoutController); }

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sizes of the group as its parent sees them (axis 0 horizontal, 1 vertical).
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int /*axis*/) const { return 0; }
    // Moves and sizes the children.
    virtual void SetLayout() = 0;

    std::vector<engine::Transform*> rectChildren() const;

protected:
    float AlignmentOnAxis(int axis) const;
    // Where content of the given size starts along an axis once aligned within the padding.
    float StartOffset(int axis, float required_without_padding) const;
    // Places a child: `pos` from the upper-left corner along the axis, optionally with a size.
    static void SetChildAlongAxis(engine::Transform* child, int axis, float pos);
    static void SetChildAlongAxis(engine::Transform* child, int axis, float pos, float size);
};

// Lines children up in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

    float MinSize(int axis) const override { return Calc(axis).min; }
    float PreferredSize(int axis) const override { return Calc(axis).preferred; }
    float FlexibleSize(int axis) const override { return Calc(axis).flexible; }
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    struct ChildSizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Totals Calc(int axis) const;
    ChildSizes SizesOf(engine::Transform* child, int axis) const;
    void SetAlongAxis(int axis);
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Lays children out in cells of one size, row by row (or column by column).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    engine::Vector2 cellSize{100, 100};
    engine::Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    void SetLayout() override;
};

}  // namespace ui
