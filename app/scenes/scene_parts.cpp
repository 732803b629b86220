/*
 * Creates the two basic objects a scene is assembled from: a root canvas of the reference size and
 * a child that fills its parent.
 */
#include "app/scenes/scene_parts.h"

#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace quabon {

engine::Ref<engine::GameObject> MakeCanvasObject(const std::string& name, int sorting_order) {
    auto object = engine::GameObject::Create(name);
    object->transform()->SetSizeDelta({ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight});
    // Puts the canvas's own origin at its lower-left corner.
    object->transform()->SetPivot({0, 0});
    auto canvas = object->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(sorting_order);
    return object;
}

engine::Ref<engine::GameObject> MakeStretchedChild(engine::GameObject& parent, const std::string& name) {
    auto child = engine::GameObject::Create(name);
    engine::Transform* t = child->transform();
    // With false the child does not keep its former world placement; the layout set below decides
    // where it lies.
    t->SetParent(parent.transform(), false);
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    t->SetAnchoredPosition({0, 0});
    return child;
}

}  // namespace quabon
