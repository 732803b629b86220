/*
 * Keeps the screen size and converts points between screen pixels and the letterboxed canvas.
 * Scale and offset are worked out from the one shared size at each call, so a new size counts from
 * the next conversion on. The rect helpers first turn a screen point into canvas units and then
 * use it as a world position, so the two spaces are taken as the same. Hit tests end in a test
 * against the rect's four world corners.
 */
#include "engine/ui/screen.h"

#include <algorithm>

#include "engine/scene_changes.h"
#include "engine/transform.h"

namespace ui {
namespace {

struct ScreenState {
    float width = Screen::kReferenceWidth;
    float height = Screen::kReferenceHeight;
};

ScreenState& state() {
    static ScreenState s;
    return s;
}

// The canvas's lower-left corner in pixels: half of what the scaled canvas leaves free. A 1920 x
// 4000 screen has scale 1 and offset (0, 292).
engine::Vector2 letterbox_offset() {
    float s = Screen::scaleFactor();
    return {(Screen::width() - Screen::kReferenceWidth * s) * 0.5f, (Screen::height() - Screen::kReferenceHeight * s) * 0.5f};
}

}  // namespace

float Screen::width() { return state().width; }
float Screen::height() { return state().height; }

void Screen::SetSize(float width, float height) {
    // At least one pixel each way keeps the scale factor above zero, as ScreenToCanvas divides by
    // it.
    width = std::max(1.0f, width);
    height = std::max(1.0f, height);
    // Setting the same size again must not mark the scene as changed, or a caller that does so
    // each frame would force a repaint each time.
    if (state().width == width && state().height == height) return;
    state().width = width;
    state().height = height;
    // A new size is a new letterbox: the next frame paints again.
    engine::SceneChanges::MarkLook();
}

float Screen::scaleFactor() { return std::min(width() / kReferenceWidth, height() / kReferenceHeight); }

engine::Vector2 Screen::ScreenToCanvas(engine::Vector2 screen) { return (screen - letterbox_offset()) / scaleFactor(); }

engine::Vector2 Screen::CanvasToScreen(engine::Vector2 canvas) { return canvas * scaleFactor() + letterbox_offset(); }

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const engine::Transform* rect, engine::Vector2 screen,
                                                              engine::Vector2& local) {
    if (!rect) return false;
    engine::Vector3 p = rect->InverseTransformPoint(engine::Vector3(Screen::ScreenToCanvas(screen)));
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const engine::Transform* rect, engine::Vector2 screen,
                                                              engine::Vector3& world) {
    if (!rect) return false;
    // The rect only serves for the null check; on failure the output is left as it was.
    world = engine::Vector3(Screen::ScreenToCanvas(screen));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const engine::Transform* rect, engine::Vector2 screen) {
    return RectangleContainsCanvasPoint(rect, Screen::ScreenToCanvas(screen));
}

engine::Vector2 RectTransformUtility::WorldToScreenPoint(engine::Vector3 world) {
    return Screen::CanvasToScreen({world.x, world.y});
}

bool RectTransformUtility::RectangleContainsCanvasPoint(const engine::Transform* rect, engine::Vector2 p) {
    if (!rect) return false;
    auto c = rect->GetWorldCorners();
    return QuadContains({engine::Vector2(c[0]), engine::Vector2(c[1]), engine::Vector2(c[2]), engine::Vector2(c[3])}, p);
}

bool QuadContains(const std::array<engine::Vector2, 4>& c, engine::Vector2 p) {
    // Inside when on the inner side of all four edges (corners go round in one direction).
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        engine::Vector2 a = c[i], b = c[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge's line does not decide anything, so border points count as inside.
        // The first non-zero sign sets the direction, so corners may go round either way.
        if (cross == 0) continue;
        if (sign == 0) sign = cross > 0 ? 1.0f : -1.0f;
        else if ((cross > 0) != (sign > 0)) return false;
    }
    // A rect of zero size contains nothing.
    return sign != 0 && (c[0] - c[2]).sqrMagnitude() > 0;
}

}  // namespace ui
