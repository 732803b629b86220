#pragma once

#include <string>

#include "app/audio_manager_script.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/selectable.h"

// Small helpers shared by the daily page, its popups and its milestone components.
namespace quabon::daily_parts {

inline void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
inline void Show(const engine::Ref<engine::GameObject>& go, bool on) { Show(go.get(), on); }

inline void PlayClick() {
    if (auto audio = AudioManagerScript::Instance) audio->PlayClick();
}
inline void PlayMilestone(const char* name) {
    if (auto audio = AudioManagerScript::Instance) audio->PlayMilestone(name);
}

// Whether a button's picture takes touches (the button stays wired either way).
inline void TakeTaps(ui::Button* button, bool on) {
    if (!button) return;
    if (auto image = button->GetComponent<ui::Image>()) image->SetRaycastTarget(on);
}
inline bool TakesTaps(const ui::Button* button) {
    if (!button) return false;
    auto image = button->GetComponent<ui::Image>();
    return image && image->raycastTarget();
}

// How far the first touch (or, with no touch, the mouse while its main button is held) has moved
// from `start`, in screen pixels.
inline engine::Vector2 DragFrom(engine::Vector2 start) {
    engine::Vector2 at;
    if (ui::Input::touchCount() > 0) at = ui::Input::GetTouch(0).position;
    else if (ui::Input::GetMouseButton(0)) at = ui::Input::mousePosition();
    else return {};
    return {at.x - start.x, at.y - start.y};
}

}  // namespace quabon::daily_parts
