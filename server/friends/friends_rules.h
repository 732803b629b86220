#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace quabon::server {

// The changes one player may make in another's record, decided from that record as stored. Each
// answers the members to replace, or nothing when the change is not one the game makes (it is then
// not made). `target` is the other player's whole record (an object).

// The caller asks the target for friendship: the caller's id appended to the target's
// `PendingRequests`, once, and not between friends.
std::optional<nlohmann::json> FriendRequestChange(const std::string& caller, const nlohmann::json& target);
// The caller accepts the requester's request: only when the requester's `SentRequests` names the
// caller; the caller leaves it and joins the requester's `PlayerFriends` (once).
std::optional<nlohmann::json> AcceptChange(const std::string& caller, const nlohmann::json& requester);
// The caller refuses: the caller leaves the requester's `SentRequests`.
std::optional<nlohmann::json> RefuseChange(const std::string& caller, const nlohmann::json& requester);
// The caller invites a friend (one whose `PlayerFriends` names the caller): the entry built from the
// caller's id and stored name is appended to the friend's `ReceivedInvitation`; when the key would
// grow past its size, the new entry replaces the old ones (only the latest is shown).
std::optional<nlohmann::json> InvitationChange(const std::string& caller, const std::string& caller_name,
                                               const std::string& level_type, const nlohmann::json& target);

// A text member of a record, "" when missing or not a string.
std::string TextMember(const nlohmann::json& record, const char* name);

}  // namespace quabon::server
