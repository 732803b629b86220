#pragma once

// Smallest form of the play-again overlay until play again and the rematch land: only what the
// rematch invitation calls on it when the invited player accepts.

#include "engine/core.h"
#include "online/stand_ins/online_level_pop_up.h"

namespace quabon {

class PlayOnlineAgain : public engine::Behaviour {
public:
    engine::Ref<OnlineLevelPopUp> PopupScript;

    // The invited side hides its result popup when it accepts.
    void ShowInvitationHandler() {
        if (PopupScript) PopupScript->gameObject()->SetActive(false);
    }
};

}  // namespace quabon
