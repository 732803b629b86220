/*
 * Copies an image's sprite, fill settings and placed quad into one SpriteDraw for the painter.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace ui {

void Image::SetFillAmount(float amount) { Change(fill_amount_, std::clamp(amount, 0.0f, 1.0f)); }

void Image::Paint(Painter& painter, float group_alpha) const {
    CanvasQuad q = QuadOf(transform());
    SpriteDraw d;
    // Unturn may widen q, so it has to run before the size is copied below.
    d.squeeze = Unturn(transform(), q);
    d.sprite = sprite_.name;
    d.center = q.center;
    d.size = q.size;
    d.rotation = q.rotation;
    d.mirrored = q.mirrored;
    d.color = DrawColor(group_alpha);
    d.filled = type_ == Type::Filled;
    d.fill_method = fill_method_;
    d.fill_amount = fill_amount_;
    // Radial360 takes its direction from the clockwise flag, the other methods from the origin.
    d.fill_from_end = fill_method_ == FillMethod::Radial360 ? !fill_clockwise_ : fill_origin_ == Origin::End;
    d.preserve_aspect = preserve_aspect_;
    painter.DrawSprite(d);
}

}  // namespace ui
