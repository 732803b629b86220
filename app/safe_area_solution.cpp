/*
 * Pins SafePanel to the device's safe area by turning that rectangle into anchors, which are
 * fractions of the screen size. Awake applies it once, and LateUpdate compares it with LastSafe,
 * so the anchors are rewritten just when the rectangle has moved or changed size.
 */
#include "engine/core.h"
#include "app/safe_area_solution.h"

#include "app/game_platform.h"

namespace quabon {

namespace {

bool Current(engine::Rect& area, float& width, float& height) {
    auto* services = GamePlatform::GetOrNull();
    if (!services) return false;
    const auto& device = services->device();
    platform::ScreenRect safe = device.safe_area();
    area = {safe.x, safe.y, safe.width, safe.height};
    width = static_cast<float>(device.screen_width());
    height = static_cast<float>(device.screen_height());
    return width > 0 && height > 0;
}

bool Same(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void SafeAreaSolution::Awake() {
    engine::Rect area;
    float w = 0, h = 0;
    if (!Current(area, w, h)) return;
    LastSafe = area;
    ApplySafeArea(area);
}

void SafeAreaSolution::LateUpdate() { Refresh(); }

void SafeAreaSolution::Refresh() {
    engine::Rect area;
    float w = 0, h = 0;
    if (!Current(area, w, h) || Same(area, LastSafe)) return;
    ApplySafeArea(area);
    LastSafe = area;
}

void SafeAreaSolution::ApplySafeArea(engine::Rect area) {
    engine::Rect unused;
    float w = 0, h = 0;
    if (!SafePanel || !Current(unused, w, h)) return;
    // Current has refused a zero or negative screen size, so both divisions hold. On a screen 2000
    // high, y 100 and height 1800 give vertical anchors from 0.05 to 0.95.
    SafePanel->SetAnchorMin({area.x / w, area.y / h});
    SafePanel->SetAnchorMax({(area.x + area.width) / w, (area.y + area.height) / h});
}

}  // namespace quabon
