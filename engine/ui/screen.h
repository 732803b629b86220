#pragma once

#include <array>

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {
class Transform;
}

namespace ui {

// The screen in pixels (origin lower-left, y up) and how the portrait canvas sits on it: the
// 1920 x 3416 reference canvas is scaled uniformly to fit and centred (letterbox).
class Screen {
public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 3416;

    static float width();
    static float height();
    // Set by the program from its window or off-screen target; tests keep the default, where one
    // screen pixel is one canvas unit.
    static void SetSize(float width, float height);

    // Pixels per canvas unit.
    static float scaleFactor();
    static engine::Vector2 ScreenToCanvas(engine::Vector2 screen);
    static engine::Vector2 CanvasToScreen(engine::Vector2 canvas);
    // The canvas in canvas units: (0, 0) lower-left to the reference size.
    static engine::Rect canvasRect() { return {0, 0, kReferenceWidth, kReferenceHeight}; }
};

// Conversions between the screen and rect transforms, as the original toolkit's utility offers.
class RectTransformUtility {
public:
    // The screen point in the rect's local space (pivot at the origin). Always succeeds for the
    // flat overlay canvas; returns false only when the transform is null.
    static bool ScreenPointToLocalPointInRectangle(const engine::Transform* rect, engine::Vector2 screen,
                                                   engine::Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const engine::Transform* rect, engine::Vector2 screen,
                                                   engine::Vector3& world);
    static bool RectangleContainsScreenPoint(const engine::Transform* rect, engine::Vector2 screen);
    static engine::Vector2 WorldToScreenPoint(engine::Vector3 world);
    // Whether a canvas-space point lies inside the rect's turned and scaled quad.
    static bool RectangleContainsCanvasPoint(const engine::Transform* rect, engine::Vector2 canvas);
};

// Whether a point lies inside a quad given by its corners in order round it.
bool QuadContains(const std::array<engine::Vector2, 4>& corners, engine::Vector2 p);

}  // namespace ui
