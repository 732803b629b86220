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
    q.center = (ll + ur) * 0.5f;
    q.size = {(lr - ll).magnitude(), (ul - ll).magnitude()};
    q.rotation = std::atan2(lr.y - ll.y, lr.x - ll.x) * 180.0f / 3.14159265f;
    // Mirrored by a negative scale: keep the size positive and let the turn carry it.
    return q;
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
