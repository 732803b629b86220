/*
 * Turns the active object hierarchy into sorted layers of graphics, paints them and tests points
 * against them. The walk goes parents first: each object is placed from its parent's state,
 * recorded as a node, and its graphics are appended to the current layer. An update compares the
 * global change counters with the values last seen and then rebuilds, refreshes the moved branches
 * or does nothing. Painting goes through the stored elements back to front and raycasts go through
 * them front to back, so both depend on a build or update having run after the last change.
 */
#include "engine/ui/render_list.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_changes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/roles.h"
#include "engine/ui/screen.h"

namespace ui {
namespace {

// Rects that don't overlap give a zero size, not a negative one: spans 0 to 10 and 20 to 30 start
// at 20 with width max(0, 10 - 20) = 0.
engine::Rect intersect(const engine::Rect& a, const engine::Rect& b) {
    float l = std::max(a.xMin(), b.xMin()), r = std::min(a.xMax(), b.xMax());
    float d = std::max(a.yMin(), b.yMin()), u = std::min(a.yMax(), b.yMax());
    return {l, d, std::max(0.0f, r - l), std::max(0.0f, u - d)};
}


}  // namespace

void RenderList::Build(const engine::Engine& engine) {
    layers_.clear();
    nodes_.clear();
    laid_out_.clear();
    for (const engine::Scene& scene : engine.loadedScenes())
        for (const auto& root : engine.RootsOf(scene)) Walk(*root, -1);
    // During the walk a node's layer index equals that layer's sequence, and sorting breaks this,
    // so the nodes are remapped. With orders 5 and 0 in walk order, the layers swap, sorted_index
    // becomes {1, 0}, and nodes of layer 0 now point to 1. Elements move along with their layer,
    // so the nodes' element ranges stay valid.
    std::vector<int> sorted_index(layers_.size());
    std::stable_sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (std::size_t i = 0; i < layers_.size(); ++i) sorted_index[static_cast<std::size_t>(layers_[i].sequence)] = static_cast<int>(i);
    for (Node& n : nodes_)
        if (n.state.layer >= 0) n.state.layer = sorted_index[static_cast<std::size_t>(n.state.layer)];
    structure_seen_ = engine::SceneChanges::structure();
    placement_seen_ = engine::SceneChanges::placement();
    built_ = true;
}

void RenderList::Update(const engine::Engine& engine) {
    // Structure is checked first because nodes hold raw transform and group pointers and element
    // ranges, which only a build renews. A build also takes in any pending placement change.
    if (!built_ || engine::SceneChanges::structure() != structure_seen_) {
        Build(engine);
        return;
    }
    if (engine::SceneChanges::placement() != placement_seen_) Refresh();
}

void RenderList::Place(Node& node, const WalkState& parent_state) const {
    // The same placement as Transform's, composed once per object instead of once per query.
    const engine::Transform& t = *node.transform;
    WalkState state = parent_state;
    engine::Rect parent = parent_state.rect;
    engine::Vector2 amin = t.anchorMin(), amax = t.anchorMax(), pivot = t.pivot();
    // Stretched anchors add a share of the parent: anchors 0 and 1 in a parent 200 wide with a
    // sizeDelta of -20 give 180. Equal anchors leave just sizeDelta.
    engine::Vector2 size = t.sizeDelta() + engine::Vector2::Scale(parent.size(), amax - amin);
    engine::Vector2 local = parent.min() + engine::Vector2::Scale(parent.size(), amin + engine::Vector2::Scale(amax - amin, pivot)) +
                            t.anchoredPosition();
    engine::Vector3 scale = t.localScale();
    const engine::Affine3 own = engine::Affine3::Pose({local.x, local.y, t.anchoredPosition3D().z}, t.localEulerAngles(), scale);
    state.world = parent_state.world * own;
    // A zero scale anywhere above hides the whole branch, texts included: a text's font would
    // otherwise keep its size while its rect has none.
    state.collapsed = parent_state.collapsed || std::fabs(scale.x * scale.y) < 1e-6f;
    // The rect is expressed around the pivot, which is the local origin: a pivot of 0.5 and a
    // width of 100 start it at -50.
    state.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    engine::Rect r = state.rect;
    node.corners = {state.world.Apply({r.xMin(), r.yMin()}), state.world.Apply({r.xMin(), r.yMax()}),
                    state.world.Apply({r.xMax(), r.yMax()}), state.world.Apply({r.xMax(), r.yMin()})};
    if (const CanvasGroup* group = node.group) {
        // Ignoring parents replaces the inherited alpha and blocking: under a parent at 0.5, a
        // group at 0.8 gives 0.8 instead of 0.4. Collapse and clip are still inherited.
        if (group->ignoreParentGroups()) {
            state.alpha = group->alpha();
            state.blocks = group->blocksRaycasts();
        } else {
            state.alpha *= group->alpha();
            state.blocks = state.blocks && group->blocksRaycasts();
        }
    }
    if (node.mask) {
        const auto& corners = node.corners;
        // The clip is the axis-aligned box around the four corners, so a rotated mask clips to its
        // enclosing box. Nested masks narrow each other by intersection.
        float l = corners[0].x, rgt = corners[0].x, b = corners[0].y, top = corners[0].y;
        for (engine::Vector2 c : corners) {
            l = std::min(l, c.x), rgt = std::max(rgt, c.x);
            b = std::min(b, c.y), top = std::max(top, c.y);
        }
        engine::Rect mask{l, b, rgt - l, top - b};
        state.clip = state.clip ? intersect(*state.clip, mask) : mask;
    }
    // This also copies the parent's layer into the node, so callers set the node's own layer after
    // placing it.
    node.state = state;
}

void RenderList::Walk(const engine::GameObject& go, int parent) {
    // Checking the object's own flag is enough, since the walk never enters the children of an
    // inactive object.
    if (!go.activeSelf()) return;
    Node node;
    node.transform = go.transform();
    node.parent = parent;
    const Canvas* canvas = nullptr;
    bool laid_out = false;
    for (const auto& c : go.components()) {
        std::uint8_t roles = c->roles();
        if (!roles || !static_cast<const engine::Behaviour*>(c.get())->enabled()) continue;
        if ((roles & role::kCanvas) && !canvas) canvas = static_cast<const Canvas*>(c.get());
        if ((roles & role::kCanvasGroup) && !node.group) node.group = static_cast<const CanvasGroup*>(c.get());
        if (roles & role::kMask) node.mask = true;
        if (roles & role::kLayoutController) laid_out = true;
    }
    if (laid_out) laid_out_.push_back(node.transform);
    const WalkState root;
    const WalkState& from = parent >= 0 ? nodes_[static_cast<std::size_t>(parent)].state : root;
    // Taken from the parent before placing, so an object's mask clips its descendants but not its
    // own graphics.
    std::optional<engine::Rect> element_clip = from.clip;
    int layer = from.layer;
    Place(node, from);
    // A nested canvas that doesn't override sorting shares the layer of the canvas above it.
    // Without any canvas above, a canvas opens a layer regardless.
    if (canvas && (layer < 0 || canvas->overrideSorting())) {
        Layer l;
        l.order = canvas->sortingOrder();
        l.sequence = static_cast<int>(layers_.size());
        layers_.push_back(std::move(l));
        layer = static_cast<int>(layers_.size()) - 1;
    }
    node.state.layer = layer;
    // Graphics with no canvas at or above them are left out. The object's own graphics are
    // appended before its children are walked, which keeps them contiguous for Refresh.
    if (layer >= 0) {
        auto& elements = layers_[static_cast<std::size_t>(layer)].elements;
        node.first_element = static_cast<int>(elements.size());
        for (const auto& c : go.components()) {
            if (!(c->roles() & role::kGraphic)) continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (g->enabled()) elements.push_back({engine::Ref<Graphic>(g), node.state.alpha, node.state.blocks, node.state.collapsed,
                                               element_clip, node.corners});
        }
        node.element_count = static_cast<int>(elements.size()) - node.first_element;
    }
    // Children get an index because pushing their nodes may reallocate the vector and invalidate a
    // pointer or reference to this one.
    int index = static_cast<int>(nodes_.size());
    nodes_.push_back(std::move(node));
    for (const auto& child : go.transform()->children()) Walk(*child, index);
}

void RenderList::Refresh() {
    // Nodes are in hierarchy order, so a parent is placed again before its children look at it.
    moved_.assign(nodes_.size(), 0);
    const WalkState root;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        Node& n = nodes_[i];
        bool parent_moved = n.parent >= 0 && moved_[static_cast<std::size_t>(n.parent)];
        // A moved parent forces its children to be placed again even if their own versions are
        // old; moved_ carries this down the branch.
        if (!parent_moved && n.transform->placementVersion() <= placement_seen_) continue;
        moved_[i] = 1;
        const WalkState& from = n.parent >= 0 ? nodes_[static_cast<std::size_t>(n.parent)].state : root;
        // Saved across Place, which would overwrite it with the parent's layer and lose a canvas
        // that opened its own.
        int layer = n.state.layer;
        Place(n, from);
        n.state.layer = layer;
        if (layer < 0) continue;
        auto& elements = layers_[static_cast<std::size_t>(layer)].elements;
        for (int k = 0; k < n.element_count; ++k) {
            Element& e = elements[static_cast<std::size_t>(n.first_element + k)];
            e.alpha = n.state.alpha;
            e.blocks = n.state.blocks;
            e.collapsed = n.state.collapsed;
            e.clip = from.clip;
            e.corners = n.corners;
        }
    }
    // Advanced only after the loop, because each node's version is compared with the previous
    // value.
    placement_seen_ = engine::SceneChanges::placement();
}

namespace {
// Wholly outside the canvas (a page of a pager beside the one shown, an object slid away): nothing
// of it shows. A quarter of the canvas's width to spare keeps texts that overflow their rects.
bool OffCanvas(const RenderList::Element& e) {
    const engine::Rect canvas = Screen::canvasRect();
    // A canvas 400 wide leaves 100 to spare on all four sides, above and below included.
    const float margin = canvas.width / 4;
    float l = e.corners[0].x, r = l, b = e.corners[0].y, t = b;
    for (engine::Vector2 c : e.corners) {
        l = std::min(l, c.x), r = std::max(r, c.x);
        b = std::min(b, c.y), t = std::max(t, c.y);
    }
    return r < canvas.xMin() - margin || l > canvas.xMax() + margin || t < canvas.yMin() - margin ||
           b > canvas.yMax() + margin;
}
}  // namespace

void RenderList::Paint(Painter& painter) const {
    std::optional<engine::Rect> clip;
    // Clears a clip left from earlier drawing, so the painter matches the local value. From here
    // on it is told only when the clip changes between drawn elements.
    painter.SetClip(clip);
    for (const Layer& layer : layers_) {
        for (const Element& e : layer.elements) {
            if (!Drawn(e) || OffCanvas(e)) continue;
            Graphic* g = e.graphic.get();
            if (e.clip != clip) {
                clip = e.clip;
                painter.SetClip(clip);
            }
            g->Paint(painter, e.alpha);
        }
    }
    if (clip) painter.SetClip(std::nullopt);
}

// The graphic's state is read at call time, so one disabled since the last build stops drawing
// without a rebuild.
bool RenderList::Drawn(const Element& e) {
    const Graphic* g = e.graphic.get();
    return g && !e.collapsed && e.alpha > 0 && g->isActiveAndEnabled();
}

// Alpha isn't tested, so a fully transparent graphic can still be hit. Clip and corners are the
// stored ones, while the raycast target and enabled state are read live.
bool RenderList::Hits(const Element& e, engine::Vector2 p) {
    Graphic* g = e.graphic.get();
    if (!g || e.collapsed || !e.blocks || !g->raycastTarget() || !g->isActiveAndEnabled()) return false;
    if (e.clip && !e.clip->Contains(p)) return false;
    return QuadContains(e.corners, p);
}

engine::GameObject* RenderList::Raycast(engine::Vector2 p) const {
    // Both loops run in reverse because the last element painted lies in front. An element that
    // fails the test lets the search go on to those behind it.
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
        for (auto e = layer->elements.rbegin(); e != layer->elements.rend(); ++e)
            if (Hits(*e, p)) return e->graphic->gameObject();
    return nullptr;
}

std::vector<engine::GameObject*> RenderList::RaycastAll(engine::Vector2 p) const {
    std::vector<engine::GameObject*> out;
    // An object with several graphics under the point appears once for each of them.
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
        for (auto e = layer->elements.rbegin(); e != layer->elements.rend(); ++e)
            if (Hits(*e, p)) out.push_back(e->graphic->gameObject());
    return out;
}

// Counts the listed elements, including those Paint skips as transparent, collapsed or off the
// canvas.
std::size_t RenderList::elementCount() const {
    std::size_t n = 0;
    for (const Layer& l : layers_) n += l.elements.size();
    return n;
}

}  // namespace ui
