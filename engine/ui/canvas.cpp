/*
 * Works out how nested canvases relate and flags the scene when a canvas or group setting changes.
 * Nesting is not stored: each query walks up the transforms, so reparenting takes effect at once.
 * Setters return early on an equal value, so repeated calls mark nothing; canvas sorting marks the
 * scene structure, group values just the transform's placement.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene_changes.h"
#include "engine/ui/screen.h"

namespace ui {
namespace {

// The search starts at the parent, so a canvas never finds itself.
Canvas* parent_canvas(const Canvas& c) {
    engine::Transform* parent = c.transform()->parent();
    for (engine::Transform* t = parent; t; t = t->parent())
        if (auto found = t->gameObject()->GetComponent<Canvas>()) return found.get();
    return nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const { return parent_canvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = parent_canvas(*c)) c = p;
    return const_cast<Canvas*>(c);
}

// An overriding canvas of order 10 gives 10 to a plain canvas nested in it, whatever that one's
// own order is.
int Canvas::renderOrder() const {
    if (override_sorting_) return sorting_order_;
    Canvas* parent = parent_canvas(*this);
    return parent ? parent->renderOrder() : sorting_order_;
}

void Canvas::Awake() {
    // A root canvas covers the whole reference canvas, whatever the builder set.
    if (!isRootCanvas()) return;
    engine::Transform* t = transform();
    t->SetAnchorMin({0.5f, 0.5f});
    t->SetAnchorMax({0.5f, 0.5f});
    t->SetPivot({0.5f, 0.5f});
    t->SetSizeDelta(Screen::canvasRect().size());
    t->SetAnchoredPosition(Screen::canvasRect().center());
}

void Canvas::SetSortingOrder(int order) {
    if (sorting_order_ == order) return;
    sorting_order_ = order;
    engine::SceneChanges::MarkStructure();
}

void Canvas::SetOverrideSorting(bool on) {
    if (override_sorting_ == on) return;
    override_sorting_ = on;
    engine::SceneChanges::MarkStructure();
}

void CanvasGroup::Changed() {
    if (engine::Transform* t = transform()) t->MarkPlacementChanged();
}

void CanvasGroup::SetAlpha(float alpha) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 changes nothing.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (blocks_raycasts_ == on) return;
    blocks_raycasts_ = on;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (ignore_parent_groups_ == on) return;
    ignore_parent_groups_ = on;
    Changed();
}

}  // namespace ui
