#include "server/auth/auth_wire.h"

#include <variant>

#include "server/auth/auth_rules.h"
#include "server/core/json_body.h"
#include "server/core/request_log.h"
#include "server/core/secrets.h"

namespace quabon::server {
namespace {

Response SessionAnswer(const CloudSession& session) {
    return Response::Json(200, {{"uid", session.uid}, {"token", session.token}, {"anonymous", session.anonymous}});
}

// The social-network account a request's credential names, once the network has checked it.
struct CheckedCredential {
    std::string provider;
    std::string account;
};

std::variant<CheckedCredential, Response> CheckedCredentialOf(const Request& request, const SocialCredentialCheck& check) {
    auto body = JsonObjectBody(request, kMaxAuthBodyBytes);
    if (!body) return Response::Error(400, "the body must be a JSON object");
    CredentialRequest credential;
    if (auto problem = CredentialProblem(*body, credential); !problem.empty()) return Response::Error(400, problem);
    auto account = check.AccountOf(credential.provider, credential.access_token, credential.id_token);
    if (!account) return Response::Error(401, "the credential was refused");
    return CheckedCredential{credential.provider, std::move(*account)};
}

}  // namespace

std::optional<std::string> CallerOf(const AuthStore& store, const Request& request) {
    std::string_view token = BearerToken(request.Header("Authorization"));
    if (token.empty()) return std::nullopt;
    return store.Authenticate(token);
}

std::optional<WritingCaller> WriterOf(const AuthStore& store, const Request& request) {
    std::string_view token = BearerToken(request.Header("Authorization"));
    std::size_t dot = token.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    WritingCaller caller{"", store.HoldForWrite(token.substr(0, dot))};
    auto uid = store.Authenticate(token);
    if (!uid) return std::nullopt;
    caller.uid = std::move(*uid);
    return caller;
}

Response Unauthenticated() {
    Response refused = Response::Error(401, "missing or wrong sign-in token");
    refused.headers.emplace_back("WWW-Authenticate", "Bearer");
    return refused;
}

void AddAuthService(Router& router, AuthStore& store, const SocialCredentialCheck& check,
                    std::function<void(const std::string& uid)> on_delete,
                    std::function<void(const std::string& uid)> on_deleted) {
    router.Add("POST", "/cloud/auth/anonymous", [&store](const Request&) { return SessionAnswer(store.CreateAnonymous()); });

    router.Add("POST", "/cloud/auth/credential", [&store, &check](const Request& request) {
        auto checked = CheckedCredentialOf(request, check);
        if (auto* refused = std::get_if<Response>(&checked)) return *refused;
        const auto& [provider, account] = std::get<CheckedCredential>(checked);
        return SessionAnswer(store.SignInWith(provider, account));
    });

    router.Add("POST", "/cloud/auth/link", [&store, &check](const Request& request) {
        auto caller = CallerOf(store, request);
        if (!caller) return Unauthenticated();
        auto checked = CheckedCredentialOf(request, check);
        if (auto* refused = std::get_if<Response>(&checked)) return *refused;
        const auto& [provider, account] = std::get<CheckedCredential>(checked);
        switch (store.Link(*caller, provider, account)) {
            case AuthStore::LinkAnswer::Linked: return Response::Json(200, {{"linked", true}});
            case AuthStore::LinkAnswer::InUse:
                return Response::Json(409, {{"error", "this credential belongs to another account"}, {"code", kCredentialInUse}});
            case AuthStore::LinkAnswer::NoAccount: break;
        }
        return Unauthenticated();
    });

    router.Add("POST", "/cloud/auth/connect-reward", [&store, &check](const Request& request) {
        auto caller = CallerOf(store, request);
        if (!caller) return Unauthenticated();
        auto checked = CheckedCredentialOf(request, check);
        if (auto* refused = std::get_if<Response>(&checked)) return *refused;
        const auto& [provider, account] = std::get<CheckedCredential>(checked);
        switch (store.ClaimConnectReward(*caller, provider, account)) {
            case AuthStore::RewardAnswer::Paid: return Response::Json(200, {{"paid", true}});
            case AuthStore::RewardAnswer::AlreadyPaid: return Response::Json(200, {{"paid", false}});
            case AuthStore::RewardAnswer::NotLinked: break;
        }
        return Response::Json(409, {{"error", "this account is not linked with that credential"}, {"code", kNotLinked}});
    });

    router.Add("POST", "/cloud/auth/renew", [&store](const Request& request) {
        auto expires = store.Renew(BearerToken(request.Header("Authorization")));
        if (!expires) return Unauthenticated();
        return Response::Json(200, {{"expires", std::chrono::duration_cast<std::chrono::seconds>(expires->time_since_epoch()).count()}});
    });

    router.Add("POST", "/cloud/auth/signout", [&store](const Request& request) {
        if (!store.Revoke(BearerToken(request.Header("Authorization")))) return Unauthenticated();
        return Response::Json(200, {{"signed_out", true}});
    });

    router.Add("POST", "/cloud/auth/delete", [&store, on_delete, on_deleted](const Request& request) {
        auto caller = CallerOf(store, request);
        if (!caller) return Unauthenticated();
        {
            auto hold = store.HoldForDeletion(*caller);
            // Another deletion of the account may have come first.
            if (!store.Authenticate(BearerToken(request.Header("Authorization")))) return Unauthenticated();
            if (on_delete) on_delete(*caller);
            if (!store.Delete(*caller)) return Unauthenticated();
        }
        if (on_deleted) on_deleted(*caller);
        LogInfo("account " + *caller + " deleted");
        return Response::Json(200, {{"deleted", true}});
    });
}

}  // namespace quabon::server
