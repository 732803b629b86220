/*
 * Talks to the social server over HTTP and keeps the resulting log-in in the secure store. log_in
 * stores the token and user id, graph_request reads the token back for its bearer header, and
 * log_out deletes both before telling the server. No copy is held in memory, so the store alone
 * decides whether somebody is logged in.
 */
#include "services/social/remote_social_network.h"

#include <nlohmann/json.hpp>

#include "platform/json/bounded_parse.h"
#include "services/later_frame.h"

namespace services {
namespace {

constexpr std::string_view kTokenKey = "social.token";
constexpr std::string_view kUserKey = "social.user";
constexpr std::size_t kMaxGraphBytes = 1024 * 1024;

// Picks the most specific text there is: the transport's error, then the server's {"error":
// {"message": ...}}, then the bare status, so a 503 without such a body gives "the graph request
// failed with HTTP 503".
std::string GraphErrorText(const platform::HttpResponse& response) {
    if (response.transport_failed()) return response.error.empty() ? "no connection" : response.error;
    auto body = platform::json::parse_bounded(response.body);
    if (body.is_object() && body.contains("error") && body["error"].is_object())
        return body["error"].value("message", "the graph request was refused");
    return "the graph request failed with HTTP " + std::to_string(response.status);
}

}  // namespace

RemoteSocialNetwork::RemoteSocialNetwork(std::string base_url, platform::HttpClient& http, platform::SecureStore& secure,
                                         engine::MainThreadQueue& queue)
    : base_url_(std::move(base_url)), http_(http), secure_(secure), queue_(queue) {
    while (!base_url_.empty() && base_url_.back() == '/') base_url_.pop_back();
}

RemoteSocialNetwork::~RemoteSocialNetwork() { *alive_ = false; }

// Checks only that a non-empty token is stored; the server is not asked, so a token it no longer
// accepts still counts.
bool RemoteSocialNetwork::logged_in() const {
    auto token = secure_.get(kTokenKey);
    return token && !token->empty();
}

SocialNetwork::AccessToken RemoteSocialNetwork::current_token() const {
    if (!logged_in()) return {};
    return {secure_.get(kTokenKey).value_or(""), secure_.get(kUserKey).value_or("")};
}

engine::AsyncResultPtr<platform::Result<SocialNetwork::AccessToken>> RemoteSocialNetwork::log_in(std::string_view name,
                                                                                                 std::string_view password) {
    using Answer = platform::Result<AccessToken>;
    auto result = engine::make_async_result<Answer>();
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Post;
    request.url = base_url_ + "/social/login";
    request.headers = {{"Content-Type", "application/json"}};
    request.body = nlohmann::json{{"name", std::string(name)}, {"password", std::string(password)}}.dump();
    http_.send(std::move(request))->then([this, alive = std::weak_ptr<bool>(alive_), result](const platform::HttpResponse& response) {
        // alive_ holds the one strong reference, so lock() fails once this object is destroyed.
        // The callback then returns before it can use secure_ through a dangling this, and the
        // result stays uncompleted.
        if (!alive.lock()) return;
        if (!response.succeeded()) {
            std::string why = response.transport_failed() ? "no connection" : response.status == 401 ? "wrong name or password"
                                                                                                     : "the log-in was refused";
            return result->complete(Answer(platform::Error{why}));
        }
        auto body = platform::json::parse_bounded(response.body);
        // Both members must be strings before the token is built below: converting another JSON
        // type to std::string throws.
        if (!body.is_object() || !body.contains("access_token") || !body["access_token"].is_string() ||
            !body.contains("user_id") || !body["user_id"].is_string())
            return result->complete(Answer(platform::Error{"the log-in answer is malformed"}));
        AccessToken token{body["access_token"], body["user_id"]};
        // Stored before the result completes, so a handler run on completion already finds
        // logged_in() true. If the store refuses the token, the log-in is reported as failed.
        if (auto kept = secure_.set(kTokenKey, token.token); !kept) return result->complete(Answer(kept.error()));
        (void)secure_.set(kUserKey, token.user_id);
        result->complete(Answer(token));
    });
    return result;
}

engine::AsyncResultPtr<SocialNetwork::GraphAnswer> RemoteSocialNetwork::graph_request(std::string_view query) {
    if (!logged_in()) return answered_later(queue_, GraphAnswer{"", "nobody is logged in"});
    auto result = engine::make_async_result<GraphAnswer>();
    std::string path(query), params;
    if (auto mark = path.find('?'); mark != std::string::npos) {
        params = path.substr(mark);
        path.resize(mark);
    }
    platform::HttpRequest request;
    request.url = graph_base() + path + params;
    request.headers = {{"Authorization", "Bearer " + current_token().token}};
    request.max_body_bytes = kMaxGraphBytes;
    http_.send(std::move(request))->then([alive = std::weak_ptr<bool>(alive_), result](const platform::HttpResponse& response) {
        if (!alive.lock()) return;
        // The body is handed on even on failure, so callers must judge by error, not by whether
        // raw has text.
        if (!response.succeeded()) return result->complete(GraphAnswer{response.body, GraphErrorText(response)});
        result->complete(GraphAnswer{response.body, ""});
    });
    return result;
}

engine::AsyncResultPtr<platform::Status> RemoteSocialNetwork::log_out() {
    auto result = engine::make_async_result<platform::Status>();
    // Read before the removals, since the logout request still needs it for its header.
    std::string token = current_token().token;
    (void)secure_.remove(kTokenKey);
    (void)secure_.remove(kUserKey);
    if (token.empty()) {
        answer_later(queue_, result, platform::Status::success());
        return result;
    }
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Post;
    request.url = base_url_ + "/social/logout";
    request.headers = {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}};
    request.body = "{}";
    // Any response counts as success, a failed one included, because the local log-in is already
    // gone. Only result is captured, so no alive check is needed.
    http_.send(std::move(request))->then([result](const platform::HttpResponse&) { result->complete(platform::Status::success()); });
    return result;
}

}  // namespace services
