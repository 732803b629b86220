#pragma once

#include "server/auth/auth_store.h"
#include "server/core/router.h"
#include "server/database/database_store.h"
#include "server/friends/invitation_store.h"

namespace quabon::server {

// The writes into another player's record, made by the server for the caller (its bearer token),
// each read and written under the tree's lock so two at once never lose one. POST, JSON bodies:
//   /cloud/friends/request {"to"}                       -> {"changed": bool}
//   /cloud/friends/accept {"from"}                      -> {"changed": bool}
//   /cloud/friends/refuse {"from"}                      -> {"changed": bool}
//   /cloud/invitations/send {"to", "level_type"}        -> {"changed": true}; 403 when not friends
//   /cloud/invitations/decline {"inviter"}              -> {"changed": bool}
// "changed": false means the change was not one to make (repeated, not asked, already answered).
// 400 for a malformed body or the caller's own id, 404 for a player with no record.
void AddFriendsService(Router& router, const AuthStore& auth, CloudTree& tree, InvitationStore& invitations);

}  // namespace quabon::server
