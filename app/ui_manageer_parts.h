#pragma once

// Small helpers that the main menu's source files share.

#include "app/audio_manager_script.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace quabon::menu_parts {

inline void Click() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
// A popup's panel: the first child of its object.
inline engine::Transform* FirstChild(const engine::Ref<engine::GameObject>& object) {
    return object && object->transform()->childCount() > 0 ? object->transform()->GetChild(0) : nullptr;
}

}  // namespace quabon::menu_parts
