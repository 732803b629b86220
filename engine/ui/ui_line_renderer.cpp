/*
 * Draws a polyline and keeps its points on the centres of other objects. The connector's Refresh
 * stores those centres in the line's local space because Paint carries each point through the
 * line's transform again.
 */
#include "engine/ui/ui_line_renderer.h"

#include "engine/game_object.h"

namespace ui {

void UILineRenderer::Paint(Painter& painter, float group_alpha) const {
    if (points_.size() < 2) return;
    LineDraw d;
    d.points.reserve(points_.size());
    for (engine::Vector2 p : points_) d.points.push_back(transform()->TransformPoint(p));
    engine::Vector3 scale = transform()->lossyScale();
    // Width follows the horizontal scale only, made positive so a mirrored line keeps its
    // thickness: 20 at a scale of -0.5 draws 10 wide.
    d.width = thickness_ * (scale.x > 0 ? scale.x : -scale.x);
    d.color = DrawColor(group_alpha);
    painter.DrawLine(d);
}

void UILineConnector::Refresh() {
    auto line = GetComponent<UILineRenderer>();
    if (!line) return;
    std::vector<engine::Vector2> points;
    points.reserve(transforms.size());
    for (const auto& t : transforms) {
        if (!t) continue;  // a rect destroyed since it joined the line
        // The centre of the rect, whatever its pivot.
        engine::Vector3 centre = t->TransformPoint(t->rect().center());
        points.push_back(line->transform()->InverseTransformPoint(centre));
    }
    line->SetPoints(std::move(points));
}

}  // namespace ui
