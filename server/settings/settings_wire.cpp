/*
 * Serves GET requests for one settings key, named by the Types parameter, as JSON. Requests that
 * fail the checks on the query get status 400, and the rest are looked up in the store's current
 * values; both go out in the same JSON shape.
 */
#include "server/settings/settings_wire.h"

#include "server/core/query.h"
#include "server/settings/settings_rules.h"

namespace quabon::server {
namespace {

nlohmann::json ToJson(const SettingsAnswer& answer) {
    nlohmann::json json = {{"StringValues", answer.entries}};
    if (answer.error) {
        json["Error"] = {{"ErrorDescription", answer.error->description},
                         {"error_code", answer.error->code},
                         {"strErrorType", answer.error->type},
                         {"ErrorParameter", answer.error->parameter},
                         {"Page", "get.abstract.php"}};
    }
    return json;
}

Response BadRequest(std::string description) {
    SettingsAnswer answer;
    answer.error = SettingsError{std::move(description), 400, "BadRequest", ""};
    return Response::Json(400, ToJson(answer));
}

}  // namespace

// The handler keeps a reference to the store, so the store must outlive the router's use of it.
void AddSettingsService(Router& router, RemoteSettingsStore& store) {
    router.Add("GET", kSettingsPath, [&store](const Request& request) {
        auto query = ParseQuery(request.query);
        if (!query) return BadRequest("the query is malformed or names a key twice");
        auto types = query->find("Types");
        if (types == query->end() || types->second.empty()) return BadRequest("Types names no settings key");
        if (types->second.size() > kMaxSettingsKey) return BadRequest("Types is too long");
        // An unknown key still goes out with HTTP status 200; its 404 is only in the body.
        return Response::Json(200, ToJson(AnswerSettingsKey(*store.Current(), types->second)));
    });
}

}  // namespace quabon::server
