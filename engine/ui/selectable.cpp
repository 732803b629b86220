/*
 * Keeps press and hover flags for a widget and tints its graphic from them. The pointer handlers
 * only store state; LateUpdate works the tint out anew each time, so a change in a canvas group
 * above shows without any notice. A button adds its click event behind the same interactable
 * check.
 */
#include "engine/ui/selectable.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace ui {
namespace {

constexpr float kPressedTint = 0.78f;
constexpr float kDisabledAlpha = 0.5f;

}  // namespace

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) { interactable_ = on; }

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    // LateUpdate no longer touches the graphic without a transition, so a pressed or grey tint
    // would otherwise stay.
    if (t == Transition::None && targetGraphic) targetGraphic->SetTint(engine::Color::white());
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (engine::Transform* t = transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || !group->enabled()) continue;
            if (!group->interactable()) return false;
            // Ends the walk up the parents, but only after this group's own interactable check.
            if (group->ignoreParentGroups()) return true;
        }
    }
    return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointer_down_ = true;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

// Not tied to being interactable, so a widget switched off during a press does not stay pressed.
void Selectable::OnPointerUp(PointerEventData&) { pointer_down_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointer_inside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointer_inside_ = false; }

void Selectable::OnDisable() {
    pointer_down_ = false;
    pointer_inside_ = false;
    if (targetGraphic) targetGraphic->SetTint(engine::Color::white());
}

void Selectable::LateUpdate() {
    if (transition_ != Transition::ColorTint || !targetGraphic) return;
    engine::Color tint = engine::Color::white();
    // Sliding off a pressed widget clears the dark tint and sliding back restores it, as the press
    // flag lasts until release.
    if (!IsInteractable()) tint = {kPressedTint, kPressedTint, kPressedTint, kDisabledAlpha};
    else if (pointer_down_ && pointer_inside_) tint = {kPressedTint, kPressedTint, kPressedTint, 1};
    targetGraphic->SetTint(tint);
}

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    on_click_.Invoke();
}

}  // namespace ui
