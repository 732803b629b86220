#pragma once

#include "engine/behaviour.h"
#include "engine/math/color.h"
#include "engine/scene_changes.h"
#include "engine/ui/painter.h"
#include "engine/ui/roles.h"

namespace ui {

class Canvas;

// Where a graphic sits on the canvas: centre, size and turn of its rect, taken from its corners.
// A rect turned about the vertical axis narrows; turned past 90 degrees (or scaled by -1 on one
// axis) it shows its back: mirrored, drawn flipped left to right before the turn.
struct CanvasQuad {
    engine::Vector2 center;
    engine::Vector2 size;
    float rotation = 0;
    bool mirrored = false;
};
CanvasQuad QuadOf(const engine::Transform* transform);
// For a rect turned about the vertical axis (or tilted): the share of its full width it shows, with
// the quad's width set back to the full one, so it is drawn at its own size and then narrowed (a
// picture keeps its look, a text its lines). 1 for a rect that is not turned, whose quad stays.
float Unturn(const engine::Transform* transform, CanvasQuad& quad);

// Base of everything a canvas draws (images, texts, lines). It can be hit by the pointer when it is
// a raycast target.
//
// Every setter of something drawn marks the change (SceneChanges::MarkLook) so that the next frame
// paints it; subclasses do the same through Change().
class Graphic : public engine::Behaviour {
public:
    Graphic() { AddRoles(role::kGraphic); }

    engine::Color color() const { return color_; }
    virtual void SetColor(engine::Color color) { Change(color_, color); }
    bool raycastTarget() const { return raycast_target_; }
    void SetRaycastTarget(bool on) { Change(raycast_target_, on); }

    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;

    // Draws with the alpha of the canvas groups above multiplied in.
    virtual void Paint(Painter& painter, float group_alpha) const = 0;
    // Whether a canvas point hits this graphic (its rect by default).
    virtual bool HitTest(engine::Vector2 canvas_point) const;

    // A second colour multiplied in when drawing, owned by widget transitions (pressed, disabled),
    // so that the graphic's own colour stays what game code set.
    engine::Color tint() const { return tint_; }
    void SetTint(engine::Color tint) { Change(tint_, tint); }

protected:
    template <typename T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        engine::SceneChanges::MarkLook();
    }

    // The colour to draw with: own colour, tint and canvas-group alpha together.
    engine::Color DrawColor(float group_alpha) const;

    engine::Color color_ = engine::Color::white();
    engine::Color tint_ = engine::Color::white();
    bool raycast_target_ = true;
};

}  // namespace ui
