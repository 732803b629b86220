/*
 * Serves the friend and invitation calls that let one player change another's record. Each handler
 * first lets Refusal identify the caller and check the body, then passes a rule to Apply, which
 * runs it on the other player's record inside the tree's Modify. Invitations also pass through the
 * invitation store: sending adds a pending pair, and declining must remove that pair before the
 * inviter's record is touched. The handlers keep references to the auth store, tree and invitation
 * store, so all three must outlive the router.
 */
#include "server/friends/friends_wire.h"

#include "server/auth/auth_wire.h"
#include "server/core/json_body.h"
#include "server/friends/friends_rules.h"
#include "services/cloud/friend_lists.h"

namespace quabon::server {
namespace {

using services::DatabasePath;

// Largest body, in bytes, that these calls take; they carry little more than a player id.
constexpr std::size_t kMaxFriendsBody = 1024;

// The other player named by `member`, once the caller and the body check out.
struct Call {
    // Taken from the bearer token, so a body cannot name somebody else as the one acting.
    std::string caller;
    std::string other;
    nlohmann::json body;
};

// Answers the response to send back, or nothing once `out` is filled. `out` may be half filled
// when a response comes back, so handlers return at once in that case. `member` is the key that
// holds the other player's id, and `also` lists the further keys the call accepts.
std::optional<Response> Refusal(const AuthStore& auth, const Request& request, const char* member,
                                std::initializer_list<const char*> also, Call& out) {
    auto caller = CallerOf(auth, request);
    if (!caller) return Unauthenticated();
    auto body = JsonObjectBody(request, kMaxFriendsBody);
    if (!body) return Response::Error(400, "the body must be a small JSON object");
    for (const auto& [key, value] : body->items()) {
        // A key nobody asked for refuses the call, so a misspelled member gives an error instead
        // of being ignored. At most 64 bytes of the key are echoed.
        bool known = key == member;
        for (const char* name : also) known |= key == name;
        if (!known) return Response::Error(400, "unknown member \"" + key.substr(0, 64) + "\"");
    }
    auto other = body->find(member);
    // The id must be valid as one path segment, because Apply joins it to "users/" and uses the
    // parsed path without checking it.
    if (other == body->end() || !other->is_string() || !DatabasePath::valid_segment(other->get<std::string>()))
        return Response::Error(400, std::string(member) + " must be a player id");
    out.caller = *caller;
    out.other = other->get<std::string>();
    // Without this a player could befriend or invite itself, as the rules do not compare the two
    // ids.
    if (out.other == out.caller) return Response::Error(400, "a player cannot do this with itself");
    out.body = std::move(*body);
    return std::nullopt;
}

// Applies `change` to the other player's record atomically; 404 when it has none.
Response Apply(CloudTree& tree, const std::string& uid, const std::function<std::optional<nlohmann::json>(const nlohmann::json&)>& change) {
    auto path = DatabasePath::parse("users/" + uid);
    // Set inside the callback, because an empty answer from it does not tell a missing record from
    // a change that was declined.
    bool missing = false;
    auto wrote = tree.Modify(*path, [&](const nlohmann::json& record) -> std::optional<nlohmann::json> {
        if (!record.is_object()) {
            missing = true;
            return std::nullopt;
        }
        return change(record);
    });
    // A storage failure is tested first, since `missing` and the written flag only count when
    // Modify succeeded.
    if (!wrote) return Response::Error(500, "the change could not be stored");
    if (missing) return Response::Error(404, "no such player");
    // A declined change is still a 200, with "changed" false, so a client may repeat a call
    // without getting an error.
    return Response::Json(200, {{"changed", *wrote}});
}

}  // namespace

void AddFriendsService(Router& router, const AuthStore& auth, CloudTree& tree, InvitationStore& invitations) {
    router.Add("POST", "/cloud/friends/request", [&auth, &tree](const Request& request) {
        Call call;
        // "to" names the player whose record changes; accept and refuse use "from", the player who
        // sent the request.
        if (auto refused = Refusal(auth, request, "to", {}, call)) return *refused;
        return Apply(tree, call.other, [&](const nlohmann::json& target) { return FriendRequestChange(call.caller, target); });
    }, Router::Waits::Commit);
    router.Add("POST", "/cloud/friends/accept", [&auth, &tree](const Request& request) {
        Call call;
        if (auto refused = Refusal(auth, request, "from", {}, call)) return *refused;
        return Apply(tree, call.other, [&](const nlohmann::json& requester) { return AcceptChange(call.caller, requester); });
    }, Router::Waits::Commit);
    router.Add("POST", "/cloud/friends/refuse", [&auth, &tree](const Request& request) {
        Call call;
        if (auto refused = Refusal(auth, request, "from", {}, call)) return *refused;
        return Apply(tree, call.other, [&](const nlohmann::json& requester) { return RefuseChange(call.caller, requester); });
    }, Router::Waits::Commit);
    router.Add("POST", "/cloud/invitations/send", [&auth, &tree, &invitations](const Request& request) {
        Call call;
        if (auto refused = Refusal(auth, request, "to", {"level_type"}, call)) return *refused;
        auto type = call.body.find("level_type");
        // The type is checked before anything is stored, so a wrong one leaves neither a pending
        // invitation nor a changed record.
        if (type == call.body.end() || !type->is_string() || !services::IsLevelType(type->get<std::string>()))
            return Response::Error(400, "level_type must be \"blue\" or \"purple\"");
        // The name is the caller's own stored one, never one the call brings.
        auto own = tree.Read(*DatabasePath::parse("users/" + call.caller));
        if (!own) return Response::Error(500, "the caller's record could not be read");
        // A caller whose record is missing or has no text name sends the invitation with an empty
        // name.
        std::string name = TextMember(*own, "PlayerName");
        // Delivered before the invitee's record shows it: an invitee who joins the moment it sees
        // the invitation finds it there. Taken back when nothing was sent.
        invitations.Delivered(call.caller, call.other);
        // Starts true because the rule does not run when the invitee has no record; that case is
        // then reported by its 404 and not as a missing friendship.
        bool friends = true;
        Response answer = Apply(tree, call.other, [&](const nlohmann::json& target) {
            auto change = InvitationChange(call.caller, name, type->get<std::string>(), target);
            friends = change.has_value();
            return change;
        });
        if (answer.status != 200 || !friends) invitations.TakeAnswer(call.caller, call.other);
        // A failed Apply keeps its own status, so the 403 below is only given when the record was
        // there and the rule turned the change down.
        if (answer.status != 200) return answer;
        if (!friends) return Response::Error(403, "invitations go to friends only");
        return answer;
    }, Router::Waits::Commit);
    router.Add("POST", "/cloud/invitations/decline", [&auth, &tree, &invitations](const Request& request) {
        Call call;
        if (auto refused = Refusal(auth, request, "inviter", {}, call)) return *refused;
        // The roles are swapped here: the caller is the invitee and `other` the inviter. Without a
        // pending pair the inviter's record is not touched, so a second decline answers "changed"
        // false.
        if (!invitations.TakeAnswer(call.other, call.caller)) return Response::Json(200, {{"changed", false}});
        return Apply(tree, call.other, [](const nlohmann::json&) { return nlohmann::json{{"InvitationReponse", "no"}}; });
    }, Router::Waits::Commit);
}

}  // namespace quabon::server
