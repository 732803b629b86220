#pragma once

#include <string>
#include <string_view>

#include "engine/async_result.h"
#include "platform/common/result.h"

namespace services {

// The changes a player makes in another player's record (friend requests, their answers, game
// invitations and the "no" answer). The cloud makes them for the signed-in player, who is the
// sender, after checking that the change is one the game makes; a client never writes another
// player's keys itself. Each answers whether the record changed (false: repeated, not asked, or
// already answered), or a failure (no connection, no such player, refused). Answers arrive on the
// main thread in a later frame.
class CloudFriends {
public:
    using Changed = platform::Result<bool>;
    virtual ~CloudFriends() = default;

    // Appends the player's id to `to`'s PendingRequests.
    virtual engine::AsyncResultPtr<Changed> send_friend_request(std::string_view to) = 0;
    // The player leaves `from`'s SentRequests and joins its PlayerFriends.
    virtual engine::AsyncResultPtr<Changed> accept_friend_request(std::string_view from) = 0;
    // The player leaves `from`'s SentRequests.
    virtual engine::AsyncResultPtr<Changed> refuse_friend_request(std::string_view from) = 0;
    // Appends the player's invitation entry (its id, its stored name, the level type "blue" or
    // "purple") to the friend's ReceivedInvitation.
    virtual engine::AsyncResultPtr<Changed> send_invitation(std::string_view to, std::string_view level_type) = 0;
    // Writes "no" into the inviter's InvitationReponse, once per invitation received.
    virtual engine::AsyncResultPtr<Changed> decline_invitation(std::string_view inviter) = 0;
};

}  // namespace services
