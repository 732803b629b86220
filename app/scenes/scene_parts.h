#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"

namespace quabon {

// A full-screen root canvas object.
engine::Ref<engine::GameObject> MakeCanvasObject(const std::string& name, int sorting_order);
// A child that stretches over its parent's rect.
engine::Ref<engine::GameObject> MakeStretchedChild(engine::GameObject& parent, const std::string& name);

}  // namespace quabon
