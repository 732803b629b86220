#pragma once

#include "engine/ref.h"
#include "engine/transform.h"

namespace quabon {

class CustomGridUI;

// The custom challenge builder's panel, hidden, under `parent` (a canvas over the home screen's bars).
engine::Ref<CustomGridUI> BuildCustomBuiltPanel(engine::Transform* parent);

}  // namespace quabon
