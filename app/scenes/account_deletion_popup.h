#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"

namespace quabon {

class UI_Manageer;
class LocalizationInMain;

// The account deletion dialog over the home screen: its dark layer holds the caution, the
// confirmation with its text field, and the two result panels, each scaled to 0 until shown.
engine::Ref<engine::GameObject> BuildAccountDeletionPopup(engine::Transform* popups, UI_Manageer& menu,
                                                          LocalizationInMain& texts);

}  // namespace quabon
