#pragma once

#include "engine/ref.h"
#include "engine/transform.h"
#include "social/rate_us.h"

namespace quabon {

// The adaptive rate prompt, hidden, over everything of the play screen under `parent`: a dark layer,
// the panel (grown from 0 when shown) with its title, messages, five stars with their shines, and
// the rate and not-now buttons.
engine::Ref<AdaptiveRateUS> BuildAdaptiveRatePrompt(engine::Transform* parent);

}  // namespace quabon
