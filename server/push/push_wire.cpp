/*
 * Adds two POST handlers: one ties a device token to the signed-in caller, the other turns a token
 * back into its user and sends that user a message. The handlers keep references to the auth
 * store, push store and hub, so these must outlive the router's use of them. Sending relays to
 * other processes first and delivers locally second.
 */
#include "server/push/push_wire.h"

#include "server/auth/auth_wire.h"
#include "server/core/json_body.h"
#include "server/core/secrets.h"

namespace quabon::server {

void AddPushService(Router& router, const AuthStore& auth, PushStore& push, LiveHub& live, std::string sender_token) {
    router.Add("POST", "/cloud/push/register", [&auth, &push](const Request& request) {
        auto writer = WriterOf(auth, request);
        if (!writer) return Unauthenticated();
        const std::string* caller = &writer->uid;
        auto body = JsonObjectBody(request, 1024);
        if (!body) return Response::Error(400, "the body must be a JSON object");
        // Stays empty for the body {}, which is not a well-formed token, so Register makes a new
        // one.
        std::string presented;
        for (const auto& [key, value] : body->items()) {
            if (key != "token" || !value.is_string()) return Response::Error(400, "the body is {\"token\"?: <text>}");
            presented = value.get<std::string>();
        }
        return Response::Json(200, {{"token", push.Register(*caller, presented)}});
    });

    router.Add("POST", "/cloud/push/send", [&push, &live, sender_token = std::move(sender_token)](const Request& request) {
        // Checked before the body is parsed, against the sender's own secret and not a user's
        // token.
        if (!SecretEquals(BearerToken(request.Header("Authorization")), sender_token)) return Unauthenticated();
        auto body = JsonObjectBody(request, 8192);
        // With exactly two keys and both names present, there is no room for an unknown key. An
        // empty data object passes.
        if (!body || body->size() != 2 || !body->contains("token") || !(*body)["token"].is_string() ||
            !body->contains("data") || !(*body)["data"].is_object())
            return Response::Error(400, "the body is {\"token\", \"data\": {...}}");
        for (const auto& [key, value] : (*body)["data"].items())
            if (!value.is_string()) return Response::Error(400, "message data are texts");
        // The token only leads to the user: the message is then addressed to the uid, not to the
        // one device that registered it.
        auto uid = push.UserOf((*body)["token"].get<std::string>());
        if (!uid) return Response::Error(404, "no device has this token");
        nlohmann::json message = {{"event", "message"}, {"from", "quabon-server"}, {"data", (*body)["data"]}};
        // The user's connections on other processes hear it from the database; too long for that,
        // it is refused before any connection has it.
        if (!push.Relay(*uid, message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
            return Response::Error(413, "the message is too long to reach every server process");
        // A known token is answered with 200 whatever the count, zero included.
        std::size_t delivered = live.SendMessage(*uid, message);
        return Response::Json(200, {{"delivered", delivered}});
    });
}

}  // namespace quabon::server
