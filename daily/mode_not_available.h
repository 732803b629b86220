#pragma once

#include "app/game_mode.h"
#include "engine/core.h"
#include "engine/ui/text.h"

namespace quabon {

// The message of a locked page's overlay (daily or online): why the page is shut and the unlock
// setting, rebuilt each time the overlay is shown.
class ModeNotAvailable : public engine::Behaviour {
public:
    GameMode mode = GameMode::Online;
    engine::Ref<ui::Text> MessageText;

    void OnEnable() override;
};

}  // namespace quabon
