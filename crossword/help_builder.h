#pragma once

#include "engine/core.h"

namespace quabon {

class HelpPlayerScript;

// Builds the help popup, hidden, over the play screen: dark layer, topic panel, page strips,
// arrows, dots and the way back to the topics.
engine::Ref<HelpPlayerScript> BuildHelpPopup(engine::Transform* canvas);

}  // namespace quabon
