/*
 * Reduces a transform's world corners to the flat centre, size, turn and mirroring that a painter
 * draws with, and gives graphics their canvas lookup, colour product and rectangle hit test.
 * QuadOf has to run before Unturn, which edits the quad it made. The transform itself is only
 * read.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace ui {

CanvasQuad QuadOf(const engine::Transform* t) {
    auto c = t->GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
    engine::Vector2 ll = c[0], ul = c[1], ur = c[2], lr = c[3];
    CanvasQuad q;
    const engine::Vector2 across = lr - ll, up = ul - ll;
    q.center = (ll + ur) * 0.5f;
    q.size = {across.magnitude(), up.magnitude()};
    // The corners run the other way round when the rect shows its back. Mirrored on both axes is a
    // half turn.
    q.mirrored = across.x * up.y - across.y * up.x < 0;
    constexpr float kDegrees = 180.0f / 3.14159265f;
    // A flipped rect has its across edge pointing left, at 180 degrees; the added 180 makes 360,
    // which the remainder below brings back to 0. A rect with no width has no such edge, so its
    // turn comes from the up edge, less the 90 degrees that edge has when upright.
    if (across.sqrMagnitude() > 1e-12f)
        q.rotation = std::atan2(across.y, across.x) * kDegrees + (q.mirrored ? 180.0f : 0.0f);
    else if (up.sqrMagnitude() > 1e-12f)
        q.rotation = std::atan2(up.y, up.x) * kDegrees - 90.0f;
    q.rotation = std::remainder(q.rotation, 360.0f);
    if (std::fabs(q.rotation) < 1e-3f) q.rotation = 0;
    return q;
}

float Unturn(const engine::Transform* t, CanvasQuad& q) {
    const engine::Vector3 turn = t->eulerAngles();
    if (std::remainder(turn.x, 360.0f) == 0 && std::remainder(turn.y, 360.0f) == 0) return 1;
    const float full_width = t->rect().width * std::fabs(t->lossyScale().x);
    if (full_width <= 1e-4f) return 1;
    // A rect 200 wide that shows 100 gives 0.5, and its quad is 200 wide again.
    const float squeeze = q.size.x / full_width;
    q.size.x = full_width;
    return squeeze;
}

Canvas* Graphic::canvas() const {
    for (engine::Transform* t = transform(); t; t = t->parent())
        if (auto c = t->gameObject()->GetComponent<Canvas>()) return c.get();
    return nullptr;
}

engine::Color Graphic::DrawColor(float group_alpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * group_alpha};
}

bool Graphic::HitTest(engine::Vector2 canvas_point) const {
    return RectTransformUtility::RectangleContainsCanvasPoint(transform(), canvas_point);
}

}  // namespace ui
