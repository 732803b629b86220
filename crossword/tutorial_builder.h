#pragma once

#include "engine/core.h"

namespace quabon {

class GridUIScript;
class TutorialScript;

// Builds the tutorial overlay over the play screen: its dark layer, cards, hand, tap catcher and
// word placeholders, wired to the wheel's letters and the board's ability buttons.
engine::Ref<TutorialScript> BuildTutorialOverlay(GridUIScript& board, engine::Transform* canvas,
                                                 engine::Transform* letters);

}  // namespace quabon
