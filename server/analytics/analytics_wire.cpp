#include "server/analytics/analytics_wire.h"

#include "server/analytics/analytics_rules.h"
#include "server/auth/auth_wire.h"
#include "server/core/json_body.h"

namespace quabon::server {

void AddAnalyticsService(Router& router, const AuthStore& auth, AnalyticsStore& store) {
    router.Add("POST", "/cloud/analytics/event", [&auth, &store](const Request& request) {
        auto caller = CallerOf(auth, request);
        if (!caller) return Unauthenticated();
        auto body = JsonObjectBody(request, 8192);
        if (!body) return Response::Error(400, "the body must be a JSON object of at most 8 KiB");
        if (auto problem = AnalyticsEventProblem(*body); !problem.empty()) return Response::Error(400, problem);
        store.Add(*caller, *body);
        return Response::Json(200, {{"kept", true}});
    });
}

}  // namespace quabon::server
