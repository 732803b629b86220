#pragma once

#include <vector>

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
    // Runs the layouts of the given objects in order (parents first), without descending: the
    // list holds every laid-out object (RenderList::laidOutObjects).
    static void Rebuild(const std::vector<engine::Transform*>& objects);
    // Lays out one rect's subtree now.
    static void ForceRebuildLayoutImmediate(engine::Transform* rect);
};

}  // namespace ui
