/*
 * Answers the rooms' questions from the invitation store and the cloud tree; an id that forms no
 * path, or a missing list, means no.
 */
#include "server/rooms/room_access.h"

#include "server/database/database_store.h"
#include "server/friends/invitation_store.h"
#include "services/cloud/friend_lists.h"

namespace quabon::server {

bool CloudRoomAccess::TakeInvitation(const std::string& inviter, const std::string& invitee) {
    return invitations_.TakeAnswer(inviter, invitee);
}

bool CloudRoomAccess::SharesStatus(const std::string& asked, const std::string& asker) const {
    // Reads the asked player's own list, not the asker's.
    auto path = services::DatabasePath::parse("users/" + asked + "/PlayerFriends");
    if (!path) return false;
    auto friends = tree_.Read(*path);
    return friends && friends->is_string() && services::ListHolds(friends->get_ref<const std::string&>(), asker);
}

}  // namespace quabon::server
