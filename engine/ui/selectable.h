#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace ui {

// Base of the widgets that take presses (buttons, input fields). Not interactable, or under a
// canvas group that is not, it ignores the pointer. With the colour-tint transition its target
// graphic darkens while pressed and greys out while not interactable.
class Selectable : public engine::Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable itself and under canvas groups that all allow interaction.
    bool IsInteractable() const;
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    engine::Ref<Graphic> targetGraphic;

    bool isPointerDown() const { return pointer_down_; }
    bool isPointerInside() const { return pointer_inside_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override {}
    void OnDeselect() override {}

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    bool pointer_down_ = false;
    bool pointer_inside_ = false;
};

// Calls its click listeners when pressed and released over itself while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<>& onClick() { return on_click_; }
    void OnPointerClick(PointerEventData& e) override;

private:
    UIEvent<> on_click_;
};

}  // namespace ui
