#pragma once

#include "engine/behaviour.h"
#include "engine/math/color.h"
#include "engine/ui/painter.h"

namespace ui {

class Canvas;

// Where a graphic sits on the canvas: centre, size and turn of its rect, taken from its corners.
struct CanvasQuad {
    engine::Vector2 center;
    engine::Vector2 size;
    float rotation = 0;
};
CanvasQuad QuadOf(const engine::Transform* transform);

// Base of everything a canvas draws (images, texts, lines). It can be hit by the pointer when it is
// a raycast target.
class Graphic : public engine::Behaviour {
public:
    engine::Color color() const { return color_; }
    virtual void SetColor(engine::Color color) { color_ = color; }
    bool raycastTarget() const { return raycast_target_; }
    void SetRaycastTarget(bool on) { raycast_target_ = on; }

    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;

    // Draws with the alpha of the canvas groups above multiplied in.
    virtual void Paint(Painter& painter, float group_alpha) const = 0;
    // Whether a canvas point hits this graphic (its rect by default).
    virtual bool HitTest(engine::Vector2 canvas_point) const;

    // A second colour multiplied in when drawing, owned by widget transitions (pressed, disabled),
    // so that the graphic's own colour stays what game code set.
    engine::Color tint() const { return tint_; }
    void SetTint(engine::Color tint) { tint_ = tint; }

protected:
    // The colour to draw with: own colour, tint and canvas-group alpha together.
    engine::Color DrawColor(float group_alpha) const;

    engine::Color color_ = engine::Color::white();
    engine::Color tint_ = engine::Color::white();
    bool raycast_target_ = true;
};

}  // namespace ui
