// The friends operations (request, accept, refuse, invitation send and decline), the caller's own
// record changes and the player queries of the leaderboard and the name search, one request a line:
// its first byte picks the route ("0" to "6"; any byte by its distance from "0", modulo 7), the rest
// is the body. A friends operation never answers 500; a refused or unchanged one leaves every record
// as it was; it never touches the caller's record nor another player's fields outside the friend
// lists and invitations; a list only gains the caller or loses it where the rules allow; an
// invitation entry is built from the caller's id, with a name that splits nothing, and goes to a
// friend only; nobody invited the caller, so a decline changes nothing; a query answered from the
// players' index answers exactly what the query picks from the records, each cut as the lists show it.
#include <set>

#include "fuzz/cloud_server.h"
#include "server/friends/friends_rules.h"
#include "server/database/database_rules.h"
#include "server/friends/friends_wire.h"
#include "server/players/player_index.h"
#include "services/cloud/child_query.h"
#include "services/cloud/friend_lists.h"

namespace {

using quabon::server::CloudTree;
using fuzzing::CloudServer;

struct Friends {
    CloudServer& server;
    quabon::server::InvitationStore invitations;
    std::unique_ptr<quabon::server::PlayerIndex> players;
    quabon::server::Router router;  // friends and the database with the players' index
    quabon::server::CloudSession friend_, stranger;
    nlohmann::json initial;  // every record after Reset
    bool invited = false;

    explicit Friends(CloudServer& cloud)
        : server(cloud), invitations(cloud.folder / quabon::server::InvitationStore::kFileName) {
        using namespace quabon::server;
        friend_ = server.auth->CreateAnonymous();
        stranger = server.auth->CreateAnonymous();
        const std::pair<const char*, nlohmann::json> board[] = {
            {"p1", {{"PlayerName", "amy"}, {"PlayerCredit", 100}}}, {"p2", {{"PlayerName", "Amy"}, {"PlayerCredit", 50}}},
            {"p3", {{"PlayerName", "bob"}, {"PlayerCredit", 50}}},  {"p4", {{"PlayerName", ""}, {"PlayerCredit", -3}}},
            {"p5", {{"PlayerName", "amy"}, {"PlayerCredit", 0}}},   {"p6", {{"coinsCount", 1}}}};
        for (const auto& [uid, record] : board) CloudServer::Check(server.tree->Set(CloudServer::Path(std::string("users/") + uid), record));
        Reset();
        initial = Users();
        players = std::make_unique<PlayerIndex>(*server.tree);
        server.tree->AddObserver([index = players.get()](const std::vector<services::DatabasePath>& changed) { index->Changed(changed); });
        AddFriendsService(router, *server.auth, *server.tree, invitations);
        AddDatabaseService(router, *server.auth, *server.tree, players.get());
    }

    // Writes only what the last input changed: most inputs are refused whole.
    void Reset() {
        if (invited) invitations.Forget(server.me.uid);
        invited = false;
        if (!initial.is_null() && Users() == initial) return;
        const std::string me = server.me.uid + ";";
        auto set = [&](const std::string& uid, nlohmann::json record) {
            CloudServer::Check(server.tree->Set(CloudServer::Path("users/" + uid), record));
        };
        set(server.me.uid, {{"PlayerName", "me"}, {"PlayerCredit", 50}});
        set(friend_.uid, {{"PlayerName", "friend"}, {"PlayerFriends", me}, {"SentRequests", me}, {"PlayerCredit", 50},
                          {"coinsCount", 3}, {"NotificationsToken", fuzzing::kOtherSecret}});
        set(stranger.uid, {{"PlayerName", "stranger"}, {"PlayerCredit", 7}, {"NotificationsToken", fuzzing::kOtherSecret}});
    }

    std::string WithIds(std::string_view text) const {
        std::string out = server.WithIds(text);
        for (auto [name, uid] : {std::pair{"@friend", &friend_.uid}, std::pair{"@stranger", &stranger.uid}})
            for (std::size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + uid->size()))
                out.replace(at, std::string_view(name).size(), *uid);
        return out;
    }

    nlohmann::json Users() const { return *server.tree->Read(CloudServer::Path("users")); }
};

std::set<std::string> IdsOf(const nlohmann::json& record, const char* list) {
    auto ids = services::IdsOf(quabon::server::TextMember(record, list));
    return {ids.begin(), ids.end()};
}

// A list of `after` holds only ids of `before`, and `gained` if given.
bool OnlyGains(const nlohmann::json& before, const nlohmann::json& after, const char* list, const std::string* gained) {
    auto was = IdsOf(before, list);
    for (const auto& id : IdsOf(after, list))
        if (!was.count(id) && (!gained || id != *gained)) return false;
    return true;
}

// The invitations `after` holds beyond `before`: none, or one entry from the caller.
bool OnlyCallersInvitation(const nlohmann::json& before, const nlohmann::json& after, const std::string& caller) {
    std::string was = quabon::server::TextMember(before, "ReceivedInvitation");
    std::string now = quabon::server::TextMember(after, "ReceivedInvitation");
    if (now == was) return true;
    std::string added = now.starts_with(was) ? now.substr(was.size()) : now;
    std::size_t first = added.find('-'), second = first == std::string::npos ? first : added.find('-', first + 1);
    if (second == std::string::npos || added.find('-', second + 1) != std::string::npos) return false;
    std::string name = added.substr(first + 1, second - first - 1);
    std::string type = added.substr(second + 1);
    return added.substr(0, first) == caller && name.find(';') == std::string::npos &&
           (type == "blue;" || type == "purple;");
}

constexpr const char* kFriendLists[] = {"PendingRequests", "SentRequests", "PlayerFriends", "ReceivedInvitation",
                                        "InvitationReponse"};

nlohmann::json WithoutFriendLists(nlohmann::json record) {
    if (record.is_object())
        for (const char* list : kFriendLists) record.erase(list);
    return record;
}

void CheckFriendsChange(const Friends& friends, const nlohmann::json& before, const nlohmann::json& after,
                        const quabon::server::Response& answer, unsigned route) {
    const std::string& me = friends.server.me.uid;
    bool changed = false;
    if (answer.status == 200) {
        auto body = nlohmann::json::parse(answer.body, nullptr, false);
        if (!body.is_object() || body.size() != 1 || !body.contains("changed") || !body["changed"].is_boolean()) std::abort();
        changed = body["changed"].get<bool>();
    }
    if (!changed || route == 4) {
        if (after != before) std::abort();
        return;
    }
    if (after.value(me, nlohmann::json()) != before.value(me, nlohmann::json())) std::abort();
    for (const auto& [uid, record] : after.items()) {
        auto was = before.value(uid, nlohmann::json());
        if (WithoutFriendLists(record) != WithoutFriendLists(was)) std::abort();
        if (!OnlyGains(was, record, "PendingRequests", &me) || !OnlyGains(was, record, "PlayerFriends", &me) ||
            !OnlyGains(was, record, "SentRequests", nullptr) || !OnlyCallersInvitation(was, record, me))
            std::abort();
        if (quabon::server::TextMember(record, "InvitationReponse") != quabon::server::TextMember(was, "InvitationReponse"))
            std::abort();
        // Invitations go to friends only.
        if (!IdsOf(was, "PlayerFriends").count(me) &&
            quabon::server::TextMember(record, "ReceivedInvitation") != quabon::server::TextMember(was, "ReceivedInvitation"))
            std::abort();
    }
    for (const auto& [uid, record] : before.items())
        if (!after.contains(uid)) std::abort();
}

// A query answered 200 holds what the same query picks from the stored records, in its order.
void CheckQueryAnswer(const nlohmann::json& users, const std::string& body, const quabon::server::Response& answer) {
    if (answer.status != 200) return;
    services::ChildQuery query;
    auto request = nlohmann::json::parse(body, nullptr, false);
    if (request.is_discarded() || !quabon::server::QueryProblem(request, query).empty()) std::abort();
    nlohmann::json expected = nlohmann::json::array();
    for (const auto& [uid, record] : services::apply_child_query(users, query))
        expected.push_back({uid, quabon::server::ListedView(record)});
    auto got = nlohmann::json::parse(answer.body, nullptr, false);
    if (!got.is_object() || got.value("children", nlohmann::json()) != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static Friends friends(fuzzing::Server());
    static const char* kRoutes[] = {"/cloud/friends/request", "/cloud/friends/accept", "/cloud/friends/refuse",
                                    "/cloud/invitations/send", "/cloud/invitations/decline", "/cloud/db/query",
                                    "/cloud/db/update"};
    friends.Reset();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    auto before = friends.Users();
    while (!rest.empty()) {
        std::size_t cut = rest.find('\n');
        std::string_view line = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        if (line.empty()) continue;
        unsigned route = static_cast<unsigned char>(line[0] - '0') % 7;
        std::string body = friends.WithIds(line.substr(1));
        auto request = friends.server.Post(kRoutes[route], body);
        auto answer = friends.router.Dispatch(request);
        if (answer.status == 500) std::abort();
        if (answer.body.find(fuzzing::kOtherSecret) != std::string::npos && body.find(fuzzing::kOtherSecret) == std::string::npos)
            std::abort();
        auto after = friends.Users();
        if (route == 3 && answer.status == 200) friends.invited = true;
        if (route <= 4) {
            CheckFriendsChange(friends, before, after, answer, route);
        } else if (route == 5) {
            if (after != before) std::abort();
            CheckQueryAnswer(after, body, answer);
        } else {
            // The caller's own record only.
            auto others_before = before, others_after = after;
            others_before.erase(friends.server.me.uid);
            others_after.erase(friends.server.me.uid);
            if (others_after != others_before) std::abort();
        }
        before = std::move(after);
    }
    return 0;
}
