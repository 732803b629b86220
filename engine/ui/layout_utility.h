#pragma once

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace ui {

// The sizes a layout reads for one rect (axis 0 horizontal, 1 vertical): a layout element's
// values win over what the object's text or layout group needs.
class LayoutUtility {
public:
    static float GetMinSize(const engine::Transform* rect, int axis);
    static float GetPreferredSize(const engine::Transform* rect, int axis);
    static float GetFlexibleSize(const engine::Transform* rect, int axis);
};

// Runs every layout: content size fitters and layout groups, parents before children.
class LayoutRebuilder {
public:
    static void RebuildAll(const engine::Engine& engine);
    // Lays out one rect's subtree now.
    static void ForceRebuildLayoutImmediate(engine::Transform* rect);
};

}  // namespace ui
