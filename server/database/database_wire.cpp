/*
 * Serves the five calls on the cloud tree, turning each request into checked calls on the stores.
 * Call settles the account, the body and the path before a handler runs, so handlers start from
 * parsed input. Set, update and remove then pass the rules for their change, with a credit check
 * for the first two, and hand it to the tree, whose status Written turns into the answer. The tree
 * is changed only after the last check passes. Queries take their uids from the player index but
 * the records from the tree.
 */
#include "server/database/database_wire.h"

#include "server/auth/auth_wire.h"
#include "server/core/json_body.h"
#include "server/database/database_rules.h"
#include "server/players/player_index.h"
#include "services/cloud/child_query.h"

namespace quabon::server {
namespace {

using services::DatabasePath;

// The whole message is compared: PgTreeStorage sets kAccountGone without the "cloud database: "
// prefix of its other errors, and a prefix added on the way would turn this answer into a 500.
Response Written(const platform::Status& status) {
    // Refused as a write after the deletion is here: the account's token no longer stands.
    if (!status && status.error().message == kAccountGone) return Unauthenticated();
    if (!status) return Response::Error(500, "the change could not be stored");
    return Response::Json(200, {{"written", true}});
}

// Runs `handle` with the caller, the body and its path once all three check out.
template <class Handle>
Router::Handler Call(const AuthStore& auth, Handle handle) {
    return [&auth, handle](const Request& request) -> Response {
        // Held until the answer: a write never lands after the caller's account is deleted.
        auto caller = WriterOf(auth, request);
        if (!caller) return Unauthenticated();
        auto body = JsonObjectBody(request, kMaxDatabaseBodyBytes);
        // An oversized body and one that is not an object both come back as nothing, so the size
        // is looked at again to choose between 413 and 400.
        if (!body) return Response::Error(request.body.size() > kMaxDatabaseBodyBytes ? 413 : 400,
                                          "the body must be a JSON object of at most 64 KiB");
        auto path_member = body->find("path");
        if (path_member == body->end() || !path_member->is_string()) return Response::Error(400, "path is missing");
        auto path = DatabasePath::parse(path_member->get_ref<const std::string&>());
        if (!path) return Response::Error(400, path.error().message);
        return handle(caller->uid, *body, *path);
    };
}

// A write that sets the caller's PlayerCredit is checked against the stored one; the caller's
// account is held, so its own writes do not race the check by much.
std::optional<Response> CreditRefusal(const CloudTree& tree, const std::string& caller, const DatabasePath& path,
                                      const nlohmann::json& value, bool update) {
    auto next = CreditWritten(path, value, update);
    if (!next) return std::nullopt;
    auto stored = tree.Read(*DatabasePath::parse("users/" + caller + "/PlayerCredit"));
    if (!stored) return Response::Error(500, "the record could not be read");
    // A stored value that is absent or not an integer, such as 12.5, leaves `last` empty, so the
    // check sees no earlier credit rather than 0.
    std::optional<std::int64_t> last;
    if (stored->is_number_integer()) last = stored->get<std::int64_t>();
    if (auto problem = CreditChangeProblem(last, *next); !problem.empty()) return Response::Error(400, problem);
    return std::nullopt;
}

// Tells only that no other member is there, so an empty object passes; a handler that needs a
// member tests for it separately.
bool OnlyMembers(const nlohmann::json& body, std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : body.items()) {
        bool known = false;
        for (const char* name : allowed) known |= key == name;
        if (!known) return false;
    }
    return true;
}

}  // namespace

// The handlers keep `auth` and `tree` by reference and `players` as a pointer, so all three must
// live as long as the router. Without `players` the query call is still added and answers 400.
void AddDatabaseService(Router& router, const AuthStore& auth, CloudTree& tree, const PlayerIndex* players) {
    router.Add("POST", "/cloud/db/get", Call(auth, [&tree](const std::string& caller, const nlohmann::json& body, const DatabasePath& path) {
        if (!OnlyMembers(body, {"path"})) return Response::Error(400, "unknown member in the request");
        ReadScope scope = ScopeOfRead(caller, path);
        if (scope == ReadScope::Refused) return Response::Error(403, "this path is not readable by this player");
        auto value = tree.Read(path);
        if (!value) return Response::Error(500, "the value could not be read");
        return Response::Json(200, {{"value", ReadableView(scope, *value)}});
    }));

    router.Add("POST", "/cloud/db/set", Call(auth, [&tree](const std::string& caller, const nlohmann::json& body, const DatabasePath& path) {
        // Equal answers mean both or neither: {"path", "value", "raw"} compares true with true,
        // {"path"} false with false, and both are refused.
        if (!OnlyMembers(body, {"path", "value", "raw"}) || body.contains("value") == body.contains("raw"))
            return Response::Error(400, "a write has a path and either a value or raw JSON text");
        nlohmann::json value;
        if (body.contains("raw")) {
            if (!body["raw"].is_string()) return Response::Error(400, "raw must be JSON text");
            value = platform::json::parse_bounded(body["raw"].get_ref<const std::string&>());
            if (value.is_discarded()) return Response::Error(400, "raw is not JSON");
        } else {
            value = body["value"];
        }
        // The status hangs on the wording: a problem that starts with "a player writes" is a 403,
        // any other a 400, so rewording it in the rules changes the answer.
        if (auto problem = SetProblem(caller, path, value); !problem.empty())
            return Response::Error(problem.rfind("a player writes", 0) == 0 ? 403 : 400, problem);
        // Comes last because it may read the tree; a value already refused costs no read.
        if (auto refused = CreditRefusal(tree, caller, path, value, false)) return *refused;
        return Written(tree.Set(path, value, caller));
    }), Router::Waits::Commit);

    router.Add("POST", "/cloud/db/update", Call(auth, [&tree](const std::string& caller, const nlohmann::json& body, const DatabasePath& path) {
        if (!OnlyMembers(body, {"path", "children"}) || !body.contains("children"))
            return Response::Error(400, "an update has a path and its children");
        const nlohmann::json& children = body["children"];
        if (auto problem = UpdateProblem(caller, path, children); !problem.empty())
            return Response::Error(problem.rfind("a player writes", 0) == 0 ? 403 : 400, problem);
        if (auto refused = CreditRefusal(tree, caller, path, children, true)) return *refused;
        return Written(tree.Update(path, children, caller));
    }), Router::Waits::Commit);

    router.Add("POST", "/cloud/db/remove", Call(auth, [&tree](const std::string& caller, const nlohmann::json& body, const DatabasePath& path) {
        if (!OnlyMembers(body, {"path"})) return Response::Error(400, "unknown member in the request");
        if (auto problem = RemoveProblem(caller, path); !problem.empty())
            return Response::Error(problem.rfind("a player writes", 0) == 0 ? 403 : 400, problem);
        return Written(tree.Remove(path, caller));
    }), Router::Waits::Commit);

    router.Add("POST", "/cloud/db/query", Call(auth, [&tree, players](const std::string&, const nlohmann::json& body, const DatabasePath& path) {
        services::ChildQuery query;
        if (auto problem = QueryProblem(body, query); !problem.empty()) return Response::Error(400, problem);
        // Only the orders the game asks for, answered from the index: any other would read every
        // record. Records answer as the lists show them, the caller's own included, so a list never
        // depends on who asks.
        if (!players || !PlayerIndex::Serves(query))
            return Response::Error(400, "queries are ordered by PlayerCredit or PlayerName");
        // Pairs in an array keep the index's order, which an object sorted by key would lose; no
        // match answers [] rather than null.
        nlohmann::json children = nlohmann::json::array();
        for (const auto& uid : players->Pick(query)) {
            auto record_path = DatabasePath::parse(path.text() + "/" + uid);
            if (!record_path) continue;
            // Each record is read on its own after the pick, and one that is gone is not replaced,
            // so an answer can hold fewer records than were picked.
            auto record = tree.Read(*record_path);
            if (!record) return Response::Error(500, "the query could not be read");
            if (record->is_null()) continue;  // removed since it was picked
            children.push_back({uid, ListedView(*record)});
        }
        return Response::Json(200, {{"children", std::move(children)}});
    }));
}

}  // namespace quabon::server
