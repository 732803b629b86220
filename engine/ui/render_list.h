#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/math/rect.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace ui {

class Canvas;

// Everything the canvases draw this frame, back to front: canvases by sorting order (hierarchy
// order among equals), graphics of one canvas in hierarchy order. Hit tests walk it front to back.
class RenderList {
public:
    struct Element {
        engine::Ref<Graphic> graphic;
        float alpha = 1;           // product of the canvas groups above
        bool blocks = true;        // every canvas group above lets pointer events through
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

    void Build(const engine::Engine& engine);
    void Paint(Painter& painter) const;
    // The front-most graphic's object under a canvas point, honouring raycast targets, canvas groups,
    // masks and inactive objects; null when nothing is hit.
    engine::GameObject* Raycast(engine::Vector2 canvas_point) const;
    // Every graphic's object under the point, front first.
    std::vector<engine::GameObject*> RaycastAll(engine::Vector2 canvas_point) const;

    const std::vector<Layer>& layers() const { return layers_; }
    std::size_t elementCount() const;

private:
    // Local to canvas space, as the hierarchy composes it.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
        engine::Vector2 operator()(engine::Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Affine operator*(const Affine& o) const;
    };
    struct WalkState {
        Affine world;
        engine::Rect rect;  // the object's rect in its own space (the parent's, for children)
        int layer = -1;
        float alpha = 1;
        bool blocks = true;
        std::optional<engine::Rect> clip;
    };
    void Walk(const engine::GameObject& go, WalkState state);
    static bool Hits(const Element& e, engine::Vector2 p);

    std::vector<Layer> layers_;
};

}  // namespace ui
