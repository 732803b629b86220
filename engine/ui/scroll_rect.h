#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace ui {

// Scrolls its content inside the viewport by dragging, with inertia; the content stays within
// the viewport's edges (clamped). Normalized positions run from 0 (left, bottom) to 1 (right, top).
class ScrollRect : public engine::Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Transform> viewport;  // its own rect when null
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;

    engine::Vector2 normalizedPosition() const;
    void SetNormalizedPosition(engine::Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    engine::Vector2 velocity() const { return velocity_; }
    void SetVelocity(engine::Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    UIEvent<engine::Vector2>& onValueChanged() { return on_value_changed_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        engine::Vector2 min, max;
        engine::Vector2 size() const { return max - min; }
    };
    engine::Transform* View() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in the view's local space
    // How far the content must move to come back within the view.
    engine::Vector2 Overshoot(engine::Vector2 delta) const;
    void SetContentAnchored(engine::Vector2 position);

    bool dragging_ = false;
    engine::Vector2 pointer_start_;
    engine::Vector2 content_start_;
    engine::Vector2 velocity_;
    engine::Vector2 previous_position_;
    bool has_previous_ = false;
    UIEvent<engine::Vector2> on_value_changed_;
};

}  // namespace ui
