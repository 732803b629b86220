/*
 * Moves the content under the viewport by dragging, by inertia and by normalized position,
 * comparing edges in the viewport's local space. A drag stores where pointer and content began,
 * and each move places the content from there. LateUpdate takes a velocity from the content's
 * motion while dragging and spends it after release. Both paths go through SetContentAnchored,
 * which pulls the content back to the edges and reports real changes; the normalized setters work
 * out a place within the edges and write it directly.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/game_time.h"
#include "engine/ui/screen.h"

namespace ui {

engine::Transform* ScrollRect::View() const { return viewport ? viewport.get() : transform(); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    engine::Rect r = View()->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    if (!content) return ViewBounds();
    engine::Transform* view = View();
    // Starts inside out, so the first corner replaces both ends.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (engine::Vector3 corner : content->GetWorldCorners()) {
        engine::Vector2 p = view->InverseTransformPoint(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

engine::Vector2 ScrollRect::Overshoot(engine::Vector2 delta) const {
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    c.min += delta;
    c.max += delta;
    engine::Vector2 fix;
    auto axis = [](float cmin, float cmax, float vmin, float vmax) {
        // Content smaller than the view keeps to its top or left edge; larger must cover the view.
        if (cmax - cmin < vmax - vmin) return 0.0f;
        // With a view of 0 to 100, content at 50 to 250 gives -50, and content at -150 to 50 gives
        // +50.
        if (cmin > vmin) return vmin - cmin;
        if (cmax < vmax) return vmax - cmax;
        return 0.0f;
    };
    fix.x = axis(c.min.x, c.max.x, view.min.x, view.max.x);
    // Vertically a short content sticks to the top.
    if (c.max.y - c.min.y < view.max.y - view.min.y) fix.y = view.max.y - c.max.y;
    else fix.y = axis(c.min.y, c.max.y, view.min.y, view.max.y);
    // The axis helper returns 0 for content narrower than the view, so its left alignment is set
    // here.
    if (c.max.x - c.min.x < view.max.x - view.min.x) fix.x = view.min.x - c.min.x;
    return fix;
}

void ScrollRect::SetContentAnchored(engine::Vector2 position) {
    if (!content) return;
    engine::Vector2 old = content->anchoredPosition();
    if (!horizontal) position.x = old.x;
    if (!vertical) position.y = old.y;
    // The content is moved first and measured afterwards, because Overshoot reads its actual
    // corners; hence the zero delta. The fix is a distance in view space added to an anchored
    // position, which agrees only while the content's parent has the view's scale and rotation.
    content->SetAnchoredPosition(position);
    engine::Vector2 fix = Overshoot({});
    if (!horizontal) fix.x = 0;
    if (!vertical) fix.y = 0;
    content->SetAnchoredPosition(content->anchoredPosition() + fix);
    // Compared after the fix, so dragging against an edge raises no event.
    if (content->anchoredPosition() != old) on_value_changed_.Invoke(normalizedPosition());
}

engine::Vector2 ScrollRect::normalizedPosition() const {
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    auto axis = [](float vmin, float cmin, float csize, float vsize) {
        // With nothing hidden the division below would be by zero or less, so the answer is just 0
        // or 1.
        if (csize <= vsize) return vmin > cmin + 0.001f ? 1.0f : 0.0f;
        return std::clamp((vmin - cmin) / (csize - vsize), 0.0f, 1.0f);
    };
    return {axis(view.min.x, c.min.x, c.size().x, view.size().x), axis(view.min.y, c.min.y, c.size().y, view.size().y)};
}

void ScrollRect::SetNormalizedPosition(engine::Vector2 position) {
    // Each setter raises its own event, so listeners can be called twice, the first time with only
    // x updated.
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    if (!content) return;
    Bounds view = ViewBounds(), c = ContentBounds();
    float hidden = c.size().x - view.size().x;
    if (hidden <= 0) return;
    // The reverse of normalizedPosition: with 200 units hidden and the view starting at 0, a value
    // of 0.25 puts the content's left edge at -50.
    float target_min = view.min.x - std::clamp(value, 0.0f, 1.0f) * hidden;
    engine::Vector2 p = content->anchoredPosition();
    content->SetAnchoredPosition({p.x + target_min - c.min.x, p.y});
    on_value_changed_.Invoke(normalizedPosition());
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!content) return;
    Bounds view = ViewBounds(), c = ContentBounds();
    float hidden = c.size().y - view.size().y;
    if (hidden <= 0) return;
    float target_min = view.min.y - std::clamp(value, 0.0f, 1.0f) * hidden;
    engine::Vector2 p = content->anchoredPosition();
    content->SetAnchoredPosition({p.x, p.y + target_min - c.min.y});
    on_value_changed_.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    dragging_ = true;
    // Measured in the view's space, which stays still while the content moves.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, pointer_start_);
    content_start_ = content->anchoredPosition();
    // Keeps the first frame of the drag from taking a velocity from a position recorded before it.
    has_previous_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    engine::Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, local);
    // Counted from the start of the drag, not from the last event: after pulling past an edge, the
    // pointer must come back the same distance before the content follows.
    SetContentAnchored(content_start_ + (local - pointer_start_));
}

// The velocity is left alone here for LateUpdate to carry on with.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = engine::Time::unscaledDeltaTime();
    engine::Vector2 position = content->anchoredPosition();
    if (dragging_) {
        // Velocity follows the finger so that letting go carries the motion on.
        if (has_previous_ && dt > 0) velocity_ = engine::Vector2::Lerp(velocity_, (position - previous_position_) / dt, std::min(1.0f, dt * 10));
    } else if (inertia && velocity_.sqrMagnitude() > 1) {
        // The rate is the share of speed left after one second, whatever the frame length: at
        // 0.135, a speed of 1000 falls to 135.
        velocity_ *= std::pow(decelerationRate, dt);
        engine::Vector2 before = content->anchoredPosition();
        SetContentAnchored(before + velocity_ * dt);
        // A shortfall means the move was clamped. Only that axis stops, so a diagonal fling slides
        // on along the edge; a locked axis loses its speed the same way.
        engine::Vector2 after = content->anchoredPosition();
        // Stopped by an edge.
        if (std::fabs(after.x - (before.x + velocity_.x * dt)) > 0.01f) velocity_.x = 0;
        if (std::fabs(after.y - (before.y + velocity_.y * dt)) > 0.01f) velocity_.y = 0;
    } else {
        velocity_ = {};
    }
    previous_position_ = content->anchoredPosition();
    has_previous_ = true;
}

}  // namespace ui
