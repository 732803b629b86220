#pragma once

#include <vector>

#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"

namespace ui {

// A polyline through points given in this object's local space.
class UILineRenderer : public Graphic {
public:
    UILineRenderer() { raycast_target_ = false; }

    const std::vector<engine::Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<engine::Vector2> points) { Change(points_, points); }
    float lineThickness() const { return thickness_; }
    void SetLineThickness(float thickness) { Change(thickness_, thickness); }

    void Paint(Painter& painter, float group_alpha) const override;
    bool HitTest(engine::Vector2) const override { return false; }

private:
    std::vector<engine::Vector2> points_;
    float thickness_ = 20;
};

// Keeps the line renderer on its object passing through the centres of a list of rects, in order.
class UILineConnector : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> transforms;

    // Copies the rects' current places into the line (also done every frame after the updates).
    void Refresh();
    void LateUpdate() override { Refresh(); }
};

}  // namespace ui
