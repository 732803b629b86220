#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/screen.h"

namespace ui {
namespace {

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

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace ui
