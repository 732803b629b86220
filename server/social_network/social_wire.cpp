/*
 * Answers the social network's HTTP calls by checking each request and passing it to the
 * SocialStore. Log-in trades a name and password for a token, which the caller then sends as a
 * bearer token to log out or to read its own account and friends. The admin calls pass one shared
 * gate first. Two failure counters, shared by all log-in requests, are asked before the store and
 * fed after a refusal. SocialNetworkCheck lets the same tokens serve as "facebook" credentials
 * elsewhere in the server.
 */
#include "server/social_network/social_wire.h"

#include <memory>

#include "server/core/failure_limiter.h"
#include "server/core/json_body.h"
#include "server/core/request_log.h"
#include "server/core/secrets.h"

namespace quabon::server {
namespace {

constexpr const char* kGraph = "/social/graph/";
// In bytes, and equal to the limit of the add-user command, so a name made there can also log in
// here.
constexpr std::size_t kMaxName = 64;
constexpr std::size_t kMaxPassword = 256;
constexpr std::size_t kMaxFailedLogInsPerName = 10;
constexpr std::size_t kMaxFailedLogInsPerAddress = 30;
// Sent as Retry-After as well, always in full (300), however much of the window has passed.
constexpr std::chrono::seconds kFailedLogInWindow{300};

// The code lets a client tell a token refusal, 190 with status 401, from other refusals, which
// carry 100.
Response GraphError(int status, const std::string& message) {
    return Response::Json(status, {{"error", {{"message", message}, {"type", "OAuthException"}, {"code", status == 401 ? 190 : 100}}}});
}

// Compares the address as text in three forms: IPv4, IPv6, and IPv4 written inside IPv6, as a
// socket that takes both kinds reports it.
bool FromLoopback(const Request& request) {
    std::string_view remote = request.remote;
    return remote.rfind("127.", 0) == 0 || remote == "::1" || remote.rfind("::ffff:127.", 0) == 0;
}

// "http://host:port" as the caller reached us, for the picture links.
std::string BaseOf(const Request& request) {
    // The scheme is https only when X-Forwarded-Proto is exactly that, as a proxy that ends TLS
    // may set it; other values, or none, give http.
    std::string_view host = request.Header("Host");
    std::string_view forwarded = request.Header("X-Forwarded-Proto");
    std::string scheme = forwarded == "https" ? "https" : "http";
    return scheme + "://" + std::string(host.empty() ? "127.0.0.1" : host);
}

// A missing key, a value that is not a string, an empty text and one over max bytes all give
// nothing, so callers answer them alike.
std::optional<std::string> TextOf(const nlohmann::json& body, const char* key, std::size_t max) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    const auto& text = it->get_ref<const std::string&>();
    if (text.empty() || text.size() > max) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> SocialNetworkCheck::AccountOf(const std::string& provider, const std::string& access_token,
                                                         const std::string& id_token) const {
    // A "facebook" token the store does not know is not refused here: it goes on to the other
    // check, like the other providers' credentials.
    if (provider == "facebook")
        if (auto account = store_.AccountOfToken(access_token)) return account;
    return others_.AccountOf(provider, access_token, id_token);
}

// The handlers keep a reference to the store, so it must outlive the router. The admin token is
// moved into the gate, and each admin handler holds a copy.
void AddSocialNetworkService(Router& router, SocialStore& store, std::string admin_token) {
    // Returns the refusal to send, or nothing when the call may go on. An empty configured token
    // refuses everyone; otherwise a request without a token would equal it. The token is tested
    // first, so a distant caller sees 403 only with the right one.
    auto admin_refusal = [admin_token = std::move(admin_token)](const Request& request) -> std::optional<Response> {
        if (admin_token.empty() || !SecretEquals(BearerToken(request.Header("Authorization")), admin_token)) {
            Response refused = Response::Error(401, "the admin calls need the admin token");
            refused.headers.emplace_back("WWW-Authenticate", "Bearer");
            return refused;
        }
        if (!FromLoopback(request)) return Response::Error(403, "the admin calls answer on loopback only");
        return std::nullopt;
    };
    // Failed log-ins are limited per account name and per address: past the limit, every log-in of
    // that name or from that address is refused until the window ends, right password or not.
    auto by_name = std::make_shared<FailureLimiter>(kMaxFailedLogInsPerName, kFailedLogInWindow);
    // Shared pointers, because the handler keeps using the counters after this function has
    // returned.
    auto by_address = std::make_shared<FailureLimiter>(kMaxFailedLogInsPerAddress, kFailedLogInWindow);
    router.Add("POST", "/social/login", [&store, by_name, by_address](const Request& request) {
        auto body = JsonObjectBody(request, 2048);
        if (!body) return Response::Error(400, "the body must be a JSON object");
        auto name = TextOf(*body, "name", kMaxName);
        auto password = TextOf(*body, "password", kMaxPassword);
        if (!name || !password) return Response::Error(400, "name and password are needed");
        // Asked before LogIn, so a blocked attempt costs no password hashing. Names without an
        // account are counted too, and so do not stand out.
        if (by_name->Blocked(*name) || by_address->Blocked(request.remote)) {
            Response refused = Response::Error(429, "too many failed log-ins: try again later");
            refused.headers.emplace_back("Retry-After", std::to_string(kFailedLogInWindow.count()));
            return refused;
        }
        auto token = store.LogIn(*name, *password);
        if (!token) {
            // One failure counts in both: ten failures on each of three names from one address
            // block the three names and, at 30, the address.
            by_name->Failed(*name);
            by_address->Failed(request.remote);
            return Response::Error(401, "wrong name or password");
        }
        // LogIn returns the token alone, so the account's id is looked up through it.
        return Response::Json(200, {{"access_token", *token}, {"user_id", *store.AccountOfToken(*token)}});
    });

    // The answer is the same for a missing, unknown or valid token, so logging out twice does no
    // harm.
    router.Add("POST", "/social/logout", [&store](const Request& request) {
        std::string_view token = BearerToken(request.Header("Authorization"));
        if (!token.empty()) store.LogOut(token);
        return Response::Json(200, {{"logged_out", true}});
    });

    router.AddPrefix("GET", kGraph, [&store](const Request& request) {
        std::string_view rest = std::string_view(request.path).substr(std::string_view(kGraph).size());
        // Pictures are public links, as the network's are.
        if (rest.size() > 8 && rest.substr(rest.size() - 8) == "/picture") {
            // "/picture" is 8 characters, so "10123/picture" leaves the id "10123". The size test
            // above demands at least one character of id.
            auto picture = store.Picture(std::string(rest.substr(0, rest.size() - 8)));
            if (!picture) return Response::Error(404, "no picture");
            Response answer;
            answer.body = std::move(*picture);
            answer.content_type = "image/png";
            return answer;
        }
        // From here on the token decides whose data is read. The path only says which part.
        auto me = store.AccountOfToken(BearerToken(request.Header("Authorization")));
        if (!me) return GraphError(401, "the access token is missing or no longer valid");
        // The token and the account are separate rows, so a valid token alone does not prove that
        // the account exists.
        auto account = store.Find(*me);
        if (!account) return GraphError(401, "the account is gone");
        if (rest == "me") return Response::Json(200, {{"id", account->id}, {"name", account->name}});
        if (rest == "me/friends") {
            nlohmann::json data = nlohmann::json::array();
            for (const auto& other : store.FriendsOf(*me)) {
                // The link carries no token, as the picture branch asks for none. That branch
                // sends the stored bytes, whatever size the link names.
                std::string url = BaseOf(request) + kGraph + other.id + "/picture?height=150&width=150";
                data.push_back({{"id", other.id}, {"name", other.name}, {"picture", {{"data", {{"url", url}}}}}});
            }
            return Response::Json(200, {{"data", std::move(data)}});
        }
        return GraphError(400, "unknown graph request");
    });

    router.Add("POST", "/social/admin/add-user", [&store, admin_refusal](const Request& request) {
        // The gate comes before the body is read, so a refused caller learns nothing about its
        // input or the accounts.
        if (auto refused = admin_refusal(request)) return *refused;
        auto body = JsonObjectBody(request, 2048);
        if (!body) return Response::Error(400, "the body must be a JSON object");
        auto name = TextOf(*body, "name", kMaxName);
        auto password = TextOf(*body, "password", kMaxPassword);
        if (!name || !password) return Response::Error(400, "name and password are needed");
        // Accounts made this way have no picture.
        auto id = store.AddUser(*name, *password);
        if (!id) return Response::Error(409, "the name is taken");
        return Response::Json(200, {{"id", *id}});
    });

    router.Add("POST", "/social/admin/add-friend", [&store, admin_refusal](const Request& request) {
        if (auto refused = admin_refusal(request)) return *refused;
        auto body = JsonObjectBody(request, 2048);
        if (!body) return Response::Error(400, "the body must be a JSON object");
        auto a = TextOf(*body, "a", kMaxName);
        auto b = TextOf(*body, "b", kMaxName);
        // The order matters: AddFriend dereferences both names, so it runs only once both are
        // known to be there. A missing field gets the same 404 as an unknown account.
        if (!a || !b || !store.AddFriend(*a, *b)) return Response::Error(404, "both must be accounts, and two of them");
        return Response::Json(200, {{"friends", true}});
    });
}

}  // namespace quabon::server
