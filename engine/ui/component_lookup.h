#pragma once

#include "engine/game_object.h"

namespace ui {

// The first enabled component of a type on an object, or null.
template <typename T>
T* EnabledComponent(const engine::GameObject& go) {
    for (const auto& c : go.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) return t;
    return nullptr;
}

}  // namespace ui
