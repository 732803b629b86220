// Friends, friend requests and game invitations: the changes this player makes in other players'
// records. The server makes each one for the signed-in player after checking it (the target exists,
// the change is one the game makes), so two players writing at once never lose a change.
#include "app/game_manager_script.h"
#include "engine/log.h"
#include "social/analytic_events.h"
#include "social/cloud_services.h"
#include "social/firebase_script.h"

namespace quabon {
namespace {

// Runs one change on the server; `changed` follows only when the record did change.
void Ask(const char* what, const std::function<engine::AsyncResultPtr<services::CloudFriends::Changed>(services::CloudFriends&)>& call,
         std::function<void()> changed = {}) {
    services::CloudFriends* friends = CloudServices::Friends();
    if (!friends) {
        engine::Log::warning(std::string(what) + ": other players are reached through the server only");
        return;
    }
    call(*friends)->then([what, changed](const services::CloudFriends::Changed& answer) {
        if (!answer) {
            engine::Log::warning(std::string(what) + " failed: " + answer.error().message);
            return;
        }
        if (*answer && changed) changed();
    });
}

}  // namespace

void FirebaseScript::SendFriendRequest(const std::string& playerId) {
    Ask("a friend request", [&](services::CloudFriends& f) { return f.send_friend_request(playerId); },
        [] { analytic_events::SendFriendRequest().Log(); });
}

void FirebaseScript::AddFriend(const std::string& playerId) {
    // The server takes this player off the requester's sent requests and adds it to the
    // requester's friends in one step, only when the requester did ask.
    AddFriendId(playerId);
}

void FirebaseScript::AddFriendId(const std::string& playerId) {
    Ask("accepting a friend request", [&](services::CloudFriends& f) { return f.accept_friend_request(playerId); },
        [] { analytic_events::AcceptFriendRequest().Log(); });
}

void FirebaseScript::RemoveFriendRequest(const std::string& playerId) {
    Ask("refusing a friend request", [&](services::CloudFriends& f) { return f.refuse_friend_request(playerId); });
}

void FirebaseScript::SendInvitationRequest(const std::string& id) {
    auto game = GameManagerScript::Instance;
    if (!game) return;
    game->onlineLevelType = game->OnlineLevelLettersCount == 7 || game->OnlineLevelLettersCount == 8 ? "purple" : "blue";
    std::string type = game->onlineLevelType;
    Ask("a game invitation", [&](services::CloudFriends& f) { return f.send_invitation(id, type); });
}

void FirebaseScript::RejectFriendRequest(const std::string& id) {
    Ask("declining a game invitation", [&](services::CloudFriends& f) { return f.decline_invitation(id); });
}

}  // namespace quabon
