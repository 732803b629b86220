#pragma once

#include <string>

#include "app/audio_manager_script.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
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

}  // namespace quabon::daily_parts
