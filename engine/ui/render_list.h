#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/affine.h"
#include "engine/math/rect.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace ui {

class Canvas;
class CanvasGroup;

// Everything the canvases draw this frame, back to front: canvases by sorting order (hierarchy
// order among equals), graphics of one canvas in hierarchy order. Hit tests walk it front to back.
//
// Kept between frames. Update() redoes only what changed since the last build: the whole list when
// the structure changed (SceneChanges::structure: objects activated, reparented, reordered,
// destroyed, drawn components enabled, canvas sorting), else the placements below each transform
// that flags a change (its pose, its rect, a canvas group's values), else nothing.
class RenderList {
public:
    struct Element {
        engine::Ref<Graphic> graphic;
        float alpha = 1;           // product of the canvas groups above
        bool blocks = true;        // every canvas group above lets pointer events through
        bool collapsed = false;    // an object at or above it is scaled to zero on an axis
        std::optional<engine::Rect> clip;
        // Where the graphic stood when the list was built (lower-left, upper-left, upper-right,
        // lower-right): hits are tested against what the player saw.
        std::array<engine::Vector2, 4> corners;
    };
    struct Layer {
        int order = 0;
        int sequence = 0;
        std::vector<Element> elements;
    };

    // Builds the whole list from the hierarchy.
    void Build(const engine::Engine& engine);
    // Brings the list up to date with what changed since it was built or updated.
    void Update(const engine::Engine& engine);
    void Paint(Painter& painter) const;
    // Whether Paint draws the element this frame: its graphic active, seen through the canvas groups
    // and not collapsed by a zero scale.
    static bool Drawn(const Element& e);
    // The front-most graphic's object under a canvas point, honouring raycast targets, canvas groups,
    // masks and inactive objects; null when nothing is hit.
    engine::GameObject* Raycast(engine::Vector2 canvas_point) const;
    // Every graphic's object under the point, front first.
    std::vector<engine::GameObject*> RaycastAll(engine::Vector2 canvas_point) const;

    const std::vector<Layer>& layers() const { return layers_; }
    std::size_t elementCount() const;
    // The active objects with an enabled layout group or content size fitter, parents first, as of
    // the last build.
    const std::vector<engine::Transform*>& laidOutObjects() const { return laid_out_; }

private:
    struct WalkState {
        engine::Affine3 world;  // local to canvas space, as the hierarchy composes it
        engine::Rect rect;  // the object's rect in its own space (the parent's, for children)
        int layer = -1;
        float alpha = 1;
        bool blocks = true;
        bool collapsed = false;
        std::optional<engine::Rect> clip;
    };
    // One active object as the last build found it: what its children inherit and where its
    // graphics sit in its layer.
    struct Node {
        engine::Transform* transform = nullptr;
        const CanvasGroup* group = nullptr;  // first enabled
        bool mask = false;                   // has an enabled RectMask2D
        int parent = -1;
        WalkState state;                     // after this object, as its children inherit it
        std::array<engine::Vector2, 4> corners;
        int first_element = 0;
        int element_count = 0;
    };
    void Walk(const engine::GameObject& go, int parent);
    // Places a node from its parent's state (the root state for -1).
    void Place(Node& node, const WalkState& parent) const;
    void Refresh();
    static bool Hits(const Element& e, engine::Vector2 p);

    std::vector<Layer> layers_;
    std::vector<Node> nodes_;
    std::vector<engine::Transform*> laid_out_;
    std::vector<char> moved_;
    std::uint64_t structure_seen_ = 0;
    std::uint64_t placement_seen_ = 0;
    bool built_ = false;
};

}  // namespace ui
