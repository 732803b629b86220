/*
 * Turns one player's stored record into the small JSON patch that another player is allowed to
 * cause in it. Each rule reads its lists as text members, tests them for the caller's id and
 * answers the rewritten members, or nothing when the change is not allowed. Nothing is read from
 * or written to a store here, so the caller has to run a rule and store its patch as one atomic
 * step.
 */
#include "server/friends/friends_rules.h"

#include "server/database/database_rules.h"
#include "services/cloud/friend_lists.h"

namespace quabon::server {
namespace {

// A list that would pass the record's size limit is not grown.
std::optional<nlohmann::json> Grown(const char* key, const std::string& list) {
    // A list of exactly the limit still passes; only a longer one is dropped.
    if (list.size() > kMaxRecordText) return std::nullopt;
    return nlohmann::json{{key, list}};
}

}  // namespace

// A missing member and one of another type both read as "", so the rules treat an absent list like
// an empty one.
std::string TextMember(const nlohmann::json& record, const char* name) {
    if (!record.is_object()) return "";
    auto it = record.find(name);
    return it != record.end() && it->is_string() ? it->get<std::string>() : "";
}

std::optional<nlohmann::json> FriendRequestChange(const std::string& caller, const nlohmann::json& target) {
    std::string pending = TextMember(target, "PendingRequests");
    // Both lists are checked, so repeating a request or asking a friend again leaves the record
    // untouched.
    if (services::ListHolds(pending, caller) || services::ListHolds(TextMember(target, "PlayerFriends"), caller))
        return std::nullopt;
    return Grown("PendingRequests", services::WithId(pending, caller));
}

std::optional<nlohmann::json> AcceptChange(const std::string& caller, const nlohmann::json& requester) {
    std::string sent = TextMember(requester, "SentRequests");
    // The requester's own list is the proof that it asked. Accepting takes the caller out of it,
    // so a second accept finds nothing and changes nothing.
    if (!services::ListHolds(sent, caller)) return std::nullopt;
    std::string friends = TextMember(requester, "PlayerFriends");
    nlohmann::json change = {{"SentRequests", services::WithoutId(sent, caller)}};
    if (!services::ListHolds(friends, caller)) {
        auto grown = Grown("PlayerFriends", services::WithId(friends, caller));
        // When the friend list cannot grow the whole accept is dropped, so the request stays in
        // place instead of vanishing without a friendship.
        if (!grown) return std::nullopt;
        // Both members travel in one patch, so the request leaves and the friendship appears in
        // the same write.
        change.update(*grown);
    }
    return change;
}

std::optional<nlohmann::json> RefuseChange(const std::string& caller, const nlohmann::json& requester) {
    std::string sent = TextMember(requester, "SentRequests");
    if (!services::ListHolds(sent, caller)) return std::nullopt;
    return nlohmann::json{{"SentRequests", services::WithoutId(sent, caller)}};
}

std::optional<nlohmann::json> InvitationChange(const std::string& caller, const std::string& caller_name,
                                               const std::string& level_type, const nlohmann::json& target) {
    if (!services::IsLevelType(level_type)) return std::nullopt;
    if (!services::ListHolds(TextMember(target, "PlayerFriends"), caller)) return std::nullopt;
    std::string entry = services::InvitationEntry(caller, caller_name, level_type);
    // An entry too long by itself is refused here, which is what lets the replacement below always
    // fit.
    if (entry.size() > kMaxRecordText) return std::nullopt;
    std::string received = TextMember(target, "ReceivedInvitation") + entry;
    // With a limit of 1000, 950 stored characters and a new entry of 80 would make 1030, so only
    // the 80 are kept.
    if (received.size() > kMaxRecordText) received = entry;
    return nlohmann::json{{"ReceivedInvitation", received}};
}

}  // namespace quabon::server
