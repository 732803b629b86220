#pragma once

// Small helpers that the main menu's source files share.

#include "app/audio_manager_script.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ref.h"

namespace quabon::menu_parts {

inline void Click() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
// Shows the image of the object's parent (the name label's plate).
inline void EnableParentImage(const engine::Ref<engine::GameObject>& object) {
    if (!object || !object->transform()->parent()) return;
    if (auto image = object->transform()->parent()->gameObject()->GetComponent<ui::Image>()) image->SetEnabled(true);
}
// A popup's panel: the first child of its object.
inline engine::Transform* FirstChild(const engine::Ref<engine::GameObject>& object) {
    return object && object->transform()->childCount() > 0 ? object->transform()->GetChild(0) : nullptr;
}

}  // namespace quabon::menu_parts
