/*
 * Sends POST requests to one base address under a bearer token and keeps the session that token
 * belongs to. The call methods build a request and pass it to send, which adds the token and turns
 * the HTTP reply into a RemoteAnswer. The session is not cached: a request without its own token
 * reads it from the secure store, so a change holds from the next call on. set_session and
 * clear_session write the store first, then the live channel's token, then run the callbacks.
 */
#include "services/cloud/remote_connection.h"

#include "services/cloud/remote_answers.h"
#include "services/later_frame.h"

namespace services {
namespace {

constexpr std::string_view uid_key = "cloud_remote.uid";
constexpr std::string_view token_key = "cloud_remote.token";
constexpr std::string_view anonymous_key = "cloud_remote.anonymous";

}  // namespace

platform::Error RemoteAnswer::failure(std::string_view what) const {
    // Without a reply the status says nothing, so only the transport's error is given. A reply
    // with status 503 and error "busy" to "save" reads "save: the cloud refused (503 busy)".
    if (!reached) return platform::Error{std::string(what) + ": the cloud cannot be reached (" + error + ")"};
    return platform::Error{std::string(what) + ": the cloud refused (" + std::to_string(status) + " " + error + ")"};
}

RemoteConnection::RemoteConnection(std::string base_url, platform::HttpClient& http, platform::SecureStore& secure,
                                   platform::NetworkStatus& network, engine::MainThreadQueue& queue)
    : base_url_(std::move(base_url)), http_(http), secure_(secure), network_(network), queue_(queue) {
    while (!base_url_.empty() && base_url_.back() == '/') base_url_.pop_back();
    // Made after the trailing slashes are gone, because paths bring their own leading slash.
    live_ = std::make_unique<LiveChannel>(base_url_, queue_);
    if (auto kept = session()) live_->set_token(kept->token);
}

// A continuation that has already locked alive() keeps the flag itself in being, and can read
// false from it.
RemoteConnection::~RemoteConnection() { *alive_ = false; }

std::optional<RemoteConnection::Session> RemoteConnection::session() const {
    auto uid = secure_.get(uid_key);
    auto token = secure_.get(token_key);
    // Half a session, or an empty part, counts as signed out.
    if (!uid || !token || uid->empty() || token->empty()) return std::nullopt;
    // A missing flag reads as anonymous.
    return Session{*uid, *token, secure_.get(anonymous_key).value_or("1") == "1"};
}

platform::Status RemoteConnection::set_session(const Session& session) {
    platform::Status saved = secure_.set(anonymous_key, session.anonymous ? "1" : "0");
    if (saved) saved = secure_.set(token_key, session.token);
    // The uid goes last: in a store without a session, a save cut short leaves no pair for
    // session() to accept.
    if (saved) saved = secure_.set(uid_key, session.uid);
    if (!saved) {
        (void)secure_.remove(uid_key);
        (void)secure_.remove(token_key);
        live_->set_token(std::nullopt);
    } else {
        live_->set_token(session.token);
    }
    // Runs after a failed save too, since the previous session has been given up. A callback must
    // not register another one here, as that may invalidate the loop.
    for (auto& callback : session_callbacks_) callback();
    return saved;
}

platform::Status RemoteConnection::set_anonymous(bool anonymous) { return secure_.set(anonymous_key, anonymous ? "1" : "0"); }

platform::Status RemoteConnection::clear_session() {
    // With the uid gone session() finds nothing, even if a later removal fails.
    platform::Status removed = secure_.remove(uid_key);
    if (removed) removed = secure_.remove(token_key);
    if (removed) removed = secure_.remove(anonymous_key);
    live_->set_token(std::nullopt);
    for (auto& callback : session_callbacks_) callback();
    return removed;
}

engine::AsyncResultPtr<RemoteAnswer> RemoteConnection::send(platform::HttpRequest request, std::optional<std::string> token) {
    request.method = platform::HttpMethod::Post;
    // A token passed in wins over the stored one; with neither, the request goes out without the
    // header.
    if (!token)
        if (auto kept = session()) token = kept->token;
    if (token) request.headers.emplace_back("Authorization", "Bearer " + *token);
    auto answer = engine::make_async_result<RemoteAnswer>();
    // Captures the answer and not this, so a reply may arrive after the connection is destroyed.
    http_.send(std::move(request))->then([answer](const platform::HttpResponse& response) {
        answer->complete(read_remote_answer(response));
    });
    return answer;
}

engine::AsyncResultPtr<RemoteAnswer> RemoteConnection::call(const std::string& path, const nlohmann::json& body,
                                                            std::size_t max_answer_bytes) {
    platform::HttpRequest request;
    request.url = base_url_ + path;
    // Bytes that are not valid UTF-8 are replaced, where the default handler would throw.
    request.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    request.headers.emplace_back("Content-Type", "application/json");
    request.max_body_bytes = max_answer_bytes;
    return send(std::move(request));
}

engine::AsyncResultPtr<RemoteAnswer> RemoteConnection::call_as(const std::string& token, const std::string& path,
                                                               const nlohmann::json& body) {
    platform::HttpRequest request;
    request.url = base_url_ + path;
    request.body = body.dump();
    request.headers.emplace_back("Content-Type", "application/json");
    return send(std::move(request), token);
}

engine::AsyncResultPtr<RemoteAnswer> RemoteConnection::call_bytes(const std::string& path, platform::KeyValues query,
                                                                  std::string bytes) {
    platform::HttpRequest request;
    request.url = base_url_ + path;
    request.query = std::move(query);
    request.body = std::move(bytes);
    request.headers.emplace_back("Content-Type", "application/octet-stream");
    return send(std::move(request));
}

}  // namespace services
