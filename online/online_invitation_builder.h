#pragma once

#include "engine/ref.h"
#include "engine/transform.h"

namespace quabon {

class UI_Manageer;
class RoundInvitationScript;
class OnlineInvitationRejection;
class OnlineLevelPopUp;
class OnlineGridUIScript;
class OnlineUILayoutManager;

// The home screen's invitation popup (a friend's invitation from the cloud), hidden under popups.
engine::Ref<RoundInvitationScript> BuildInvitationPopup(engine::Transform* popups, UI_Manageer& menu);
// The home screen's popup telling the inviter that the friend did not come, hidden under popups.
engine::Ref<OnlineInvitationRejection> BuildRejectionPopup(engine::Transform* popups, UI_Manageer& menu);
// The match scene's rematch invitation, over the result popup; the board and the screen hold it.
engine::Ref<RoundInvitationScript> BuildRematchInvitation(engine::Transform* canvas, OnlineGridUIScript& board,
                                                          OnlineUILayoutManager& screen, OnlineLevelPopUp& results);

}  // namespace quabon
