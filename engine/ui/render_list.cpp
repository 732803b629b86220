#include "engine/ui/render_list.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/component_lookup.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace ui {
namespace {

engine::Rect intersect(const engine::Rect& a, const engine::Rect& b) {
    float l = std::max(a.xMin(), b.xMin()), r = std::min(a.xMax(), b.xMax());
    float d = std::max(a.yMin(), b.yMin()), u = std::min(a.yMax(), b.yMax());
    return {l, d, std::max(0.0f, r - l), std::max(0.0f, u - d)};
}


}  // namespace

RenderList::Affine RenderList::Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
}

void RenderList::Build(const engine::Engine& engine) {
    layers_.clear();
    for (const engine::Scene& scene : engine.loadedScenes())
        for (const auto& root : engine.RootsOf(scene)) Walk(*root, WalkState{});
    std::stable_sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
}

void RenderList::Walk(const engine::GameObject& go, WalkState state) {
    if (!go.activeSelf()) return;
    // The same placement as Transform's, composed once per object instead of once per query.
    const engine::Transform& t = *go.transform();
    engine::Rect parent = state.rect;
    engine::Vector2 amin = t.anchorMin(), amax = t.anchorMax(), pivot = t.pivot();
    engine::Vector2 size = t.sizeDelta() + engine::Vector2::Scale(parent.size(), amax - amin);
    engine::Vector2 local = parent.min() + engine::Vector2::Scale(parent.size(), amin + engine::Vector2::Scale(amax - amin, pivot)) +
                            t.anchoredPosition();
    float rad = t.localRotationZ() * 3.14159265f / 180;
    float cs = std::cos(rad), sn = std::sin(rad);
    engine::Vector3 scale = t.localScale();
    Affine own{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, local.x, local.y};
    state.world = state.world * own;
    state.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    engine::Rect r = state.rect;
    std::array<engine::Vector2, 4> corners = {state.world({r.xMin(), r.yMin()}), state.world({r.xMin(), r.yMax()}),
                                              state.world({r.xMax(), r.yMax()}), state.world({r.xMax(), r.yMin()})};
    if (Canvas* canvas = EnabledComponent<Canvas>(go)) {
        if (state.layer < 0 || canvas->overrideSorting()) {
            Layer layer;
            layer.order = canvas->sortingOrder();
            layer.sequence = static_cast<int>(layers_.size());
            layers_.push_back(std::move(layer));
            state.layer = static_cast<int>(layers_.size()) - 1;
        }
    }
    if (CanvasGroup* group = EnabledComponent<CanvasGroup>(go)) {
        if (group->ignoreParentGroups()) {
            state.alpha = group->alpha();
            state.blocks = group->blocksRaycasts();
        } else {
            state.alpha *= group->alpha();
            state.blocks = state.blocks && group->blocksRaycasts();
        }
    }
    if (state.layer >= 0) {
        for (const auto& c : go.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->enabled())
                layers_[state.layer].elements.push_back({engine::Ref<Graphic>(g), state.alpha, state.blocks, state.clip, corners});
        }
    }
    if (EnabledComponent<RectMask2D>(go)) {
        float l = corners[0].x, rgt = corners[0].x, b = corners[0].y, top = corners[0].y;
        for (engine::Vector2 c : corners) {
            l = std::min(l, c.x), rgt = std::max(rgt, c.x);
            b = std::min(b, c.y), top = std::max(top, c.y);
        }
        engine::Rect mask{l, b, rgt - l, top - b};
        state.clip = state.clip ? intersect(*state.clip, mask) : mask;
    }
    for (const auto& child : go.transform()->children()) Walk(*child, state);
}

void RenderList::Paint(Painter& painter) const {
    std::optional<engine::Rect> clip;
    painter.SetClip(clip);
    for (const Layer& layer : layers_) {
        for (const Element& e : layer.elements) {
            Graphic* g = e.graphic.get();
            if (!g || !g->isActiveAndEnabled() || e.alpha <= 0) continue;
            if (e.clip != clip) {
                clip = e.clip;
                painter.SetClip(clip);
            }
            g->Paint(painter, e.alpha);
        }
    }
    if (clip) painter.SetClip(std::nullopt);
}

bool RenderList::Hits(const Element& e, engine::Vector2 p) {
    Graphic* g = e.graphic.get();
    if (!g || !e.blocks || !g->raycastTarget() || !g->isActiveAndEnabled()) return false;
    if (e.clip && !e.clip->Contains(p)) return false;
    return QuadContains(e.corners, p);
}

engine::GameObject* RenderList::Raycast(engine::Vector2 p) const {
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
        for (auto e = layer->elements.rbegin(); e != layer->elements.rend(); ++e)
            if (Hits(*e, p)) return e->graphic->gameObject();
    return nullptr;
}

std::vector<engine::GameObject*> RenderList::RaycastAll(engine::Vector2 p) const {
    std::vector<engine::GameObject*> out;
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
        for (auto e = layer->elements.rbegin(); e != layer->elements.rend(); ++e)
            if (Hits(*e, p)) out.push_back(e->graphic->gameObject());
    return out;
}

std::size_t RenderList::elementCount() const {
    std::size_t n = 0;
    for (const Layer& l : layers_) n += l.elements.size();
    return n;
}

}  // namespace ui
