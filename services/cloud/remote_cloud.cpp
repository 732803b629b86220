/*
 * Carries out sign-in, database, friend, file, push and analytics requests as calls to server
 * routes over one shared RemoteConnection. A typical method checks its input or the session, makes
 * an async result, sends the call and completes the result from the answer, often through the
 * readers in remote_answers. The connection's session is the state they share: signing in sets it,
 * while deleting the user or a refused renewal clears it. Push messaging and analytics hook its
 * changes, to register the device and to send waiting events. Callbacks that use the connection or
 * their own object first check a weak pointer, since an answer may come after either is gone.
 */
#include "services/cloud/remote_cloud.h"

#include "engine/log.h"
#include "services/cloud/database_path.h"
#include "services/cloud/local_analytics.h"
#include "services/cloud/remote_answers.h"
#include "services/later_frame.h"

namespace services {
namespace {

constexpr std::string_view push_token_key = "push.token";

// Reports a failure found on this side through the connection's queue instead of completing it at
// once, so the caller can attach its handler first and meets the same order of events as with a
// server's answer. T must be constructible from a platform::Error.
template <typename T>
engine::AsyncResultPtr<T> failed_later(RemoteConnection& connection, platform::Error error) {
    return answered_later<T>(connection.queue(), T(std::move(error)));
}

}  // namespace

// ---- sign-in ----

engine::AsyncResultPtr<DependencyStatus> RemoteCloudAuth::check_and_fix_dependencies() {
    // The client is built in; whether the server answers shows at the first call. A kept sign-in
    // is renewed first, so a returning player's token lives on; one the cloud no longer takes
    // (expired, signed out, its account deleted) is let go, and the start signs in anew.
    if (!connection_.session()) return answered_later(connection_.queue(), DependencyStatus::Available);
    auto result = engine::make_async_result<DependencyStatus>();
    // The callback holds the connection by raw pointer and not this object, so the connection's
    // own alive token is what must be checked. If it has expired, the result is left uncompleted.
    connection_.call("/cloud/auth/renew", nlohmann::json::object())->then([connection = &connection_, alive = connection_.alive(), result](const RemoteAnswer& answer) {
        if (!alive.lock()) return;
        // Only a 401 that really came from the server drops the session. With no network, or with
        // a 500, the kept sign-in stays, so a player who starts offline is not turned into a new
        // user. Each of these outcomes still completes as Available.
        if (answer.reached && answer.status == 401) {
            engine::Log::warning("the kept cloud sign-in is no longer valid: signing in anew");
            (void)connection->clear_session();
        }
        result->complete(DependencyStatus::Available);
    });
    return result;
}

// Read from the connection at each call, so there is no second copy of the user to fall out of
// step after a sign-in, a link or a deletion.
std::optional<CloudUser> RemoteCloudAuth::current_user() const {
    auto session = connection_.session();
    if (!session) return std::nullopt;
    return CloudUser{session->uid, session->anonymous};
}

// The common end of both sign-ins: it reads the session from the answer, signs the old one out and
// keeps the new one.
engine::AsyncResultPtr<platform::Result<CloudUser>> RemoteCloudAuth::take_session(engine::AsyncResultPtr<RemoteAnswer> call) {
    auto result = engine::make_async_result<platform::Result<CloudUser>>();
    call->then([connection = &connection_, alive = connection_.alive(), result](const RemoteAnswer& answer) {
        if (!alive.lock()) return;
        auto read = read_session_answer(answer);
        // A failed sign-in returns before the connection is touched, so the user who was signed in
        // before stays signed in.
        if (!read) return result->complete(read.error());
        // If the answer carries the token already held, the sign-out is skipped, as it would end
        // the very session being kept. Otherwise it goes out under the old token by name, and its
        // answer is not waited for, so a failed sign-out does not hold up the sign-in.
        const RemoteConnection::Session& session = *read;
        // The session this sign-in replaces ends on the cloud too.
        if (auto replaced = connection->session(); replaced && replaced->token != session.token)
            (void)connection->call_as(replaced->token, "/cloud/auth/signout", nlohmann::json::object());
        // This must come after the old token was read, because the connection then answers with
        // the new session. If the session cannot be kept, the caller gets a failure even though
        // the cloud accepted the sign-in.
        if (auto saved = connection->set_session(session); !saved)
            return result->complete(platform::Error{"the signed-in user could not be kept: " + saved.error().message});
        result->complete(CloudUser{session.uid, session.anonymous});
    });
    return result;
}

engine::AsyncResultPtr<platform::Result<CloudUser>> RemoteCloudAuth::sign_in_anonymously() {
    return take_session(connection_.call("/cloud/auth/anonymous", nlohmann::json::object()));
}

engine::AsyncResultPtr<platform::Result<CloudUser>> RemoteCloudAuth::sign_in_with_credential(const SocialCredential& credential) {
    nlohmann::json body = {{"provider", credential.provider}, {"access_token", credential.access_token}};
    // The key is left out when there is no id token, so the body never carries an empty one.
    if (!credential.id_token.empty()) body["id_token"] = credential.id_token;
    return take_session(connection_.call("/cloud/auth/credential", body));
}

engine::AsyncResultPtr<LinkResult> RemoteCloudAuth::link_with_credential(const SocialCredential& credential) {
    // Linking adds a credential to the current user, so without a session there is nothing to link
    // to and no call is made.
    if (!connection_.session()) return answered_later(connection_.queue(), LinkResult{LinkOutcome::Failed, "no user is signed in"});
    nlohmann::json body = {{"provider", credential.provider}, {"access_token", credential.access_token}};
    if (!credential.id_token.empty()) body["id_token"] = credential.id_token;
    auto result = engine::make_async_result<LinkResult>();
    connection_.call("/cloud/auth/link", body)->then([connection = &connection_, alive = connection_.alive(), result](const RemoteAnswer& answer) {
        if (!alive.lock()) return;
        // The user id and token stay as they are; only the anonymous flag of the kept session
        // changes, and the answer's body is not read.
        if (answer.ok()) {
            (void)connection->set_anonymous(false);
            return result->complete(LinkResult{LinkOutcome::Linked, ""});
        }
        // The status alone does not decide: a 409 whose body has no code gives Failed, and only
        // 409 together with "credential-in-use" gives CredentialInUse. Both carry the server's
        // error text.
        bool in_use = answer.reached && answer.status == 409 && answer.body.is_object() &&
                      answer.body.value("code", "") == "credential-in-use";
        result->complete(LinkResult{in_use ? LinkOutcome::CredentialInUse : LinkOutcome::Failed, answer.failure("link").message});
    });
    return result;
}

engine::AsyncResultPtr<platform::Result<bool>> RemoteCloudAuth::claim_connect_reward(const SocialCredential& credential) {
    using Answer = platform::Result<bool>;
    if (!connection_.session()) return failed_later<Answer>(connection_, platform::Error{"no user is signed in"});
    nlohmann::json body = {{"provider", credential.provider}, {"access_token", credential.access_token}};
    if (!credential.id_token.empty()) body["id_token"] = credential.id_token;
    auto result = engine::make_async_result<Answer>();
    // This callback captures only the result and touches neither the connection nor this object,
    // so it needs no alive check.
    connection_.call("/cloud/auth/connect-reward", body)->then([result](const RemoteAnswer& answer) {
        if (!answer.ok()) return result->complete(Answer(answer.failure("connect reward")));
        // Both true and false are successful answers. A missing or non-boolean "paid" is an error,
        // so a broken answer is never taken for a plain "not paid".
        auto paid = answer.body.is_object() ? answer.body.find("paid") : answer.body.end();
        if (paid == answer.body.end() || !paid->is_boolean())
            return result->complete(Answer(platform::Error{"the connect reward's answer is malformed"}));
        result->complete(Answer(paid->get<bool>()));
    });
    return result;
}

engine::AsyncResultPtr<platform::Status> RemoteCloudAuth::delete_user() {
    if (!connection_.session()) return failed_later<platform::Status>(connection_, platform::Error{"no user is signed in"});
    auto result = engine::make_async_result<platform::Status>();
    connection_.call("/cloud/auth/delete", nlohmann::json::object())->then([connection = &connection_, alive = connection_.alive(), result](const RemoteAnswer& answer) {
        if (!alive.lock()) return;
        // The session is let go only once the server has confirmed the deletion; after a failure
        // the player is still signed in and can try again.
        if (!answer.ok()) return result->complete(answer.failure("delete user"));
        // The outcome of clearing is the outcome of the whole call, so success means the account
        // is deleted and the kept session is gone too.
        result->complete(connection->clear_session());
    });
    return result;
}

// ---- database ----

engine::AsyncResultPtr<CloudDatabase::ValueResult> RemoteCloudDatabase::get_value(std::string_view path) {
    // The path is checked here, so a malformed one fails without a call, and the parsed form's
    // text is what gets sent.
    auto parsed = DatabasePath::parse(path);
    if (!parsed) return failed_later<ValueResult>(connection_, parsed.error());
    auto result = engine::make_async_result<ValueResult>();
    connection_.call("/cloud/db/get", {{"path", parsed->text()}})->then([result](const RemoteAnswer& answer) {
        result->complete(read_value_answer(answer));
    });
    return result;
}

// Shared by the four writing methods, which parse the path themselves before they build the body.
// Only success or failure is taken from the answer; its body is ignored.
engine::AsyncResultPtr<platform::Status> RemoteCloudDatabase::write(const char* route, nlohmann::json body) {
    auto result = engine::make_async_result<platform::Status>();
    connection_.call(route, body)->then([result](const RemoteAnswer& answer) {
        if (!answer.ok()) return result->complete(answer.failure("cloud database write"));
        result->complete(platform::Status::success());
    });
    return result;
}

engine::AsyncResultPtr<platform::Status> RemoteCloudDatabase::set_value(std::string_view path, const nlohmann::json& value) {
    auto parsed = DatabasePath::parse(path);
    if (!parsed) return failed_later<platform::Status>(connection_, parsed.error());
    return write("/cloud/db/set", {{"path", parsed->text()}, {"value", value}});
}

// The text travels as a string under "raw", where set_value sends a JSON value under "value". It
// is not parsed here, so malformed JSON is not caught on this side.
engine::AsyncResultPtr<platform::Status> RemoteCloudDatabase::set_raw_json(std::string_view path, std::string_view json) {
    auto parsed = DatabasePath::parse(path);
    if (!parsed) return failed_later<platform::Status>(connection_, parsed.error());
    return write("/cloud/db/set", {{"path", parsed->text()}, {"raw", std::string(json)}});
}

engine::AsyncResultPtr<platform::Status> RemoteCloudDatabase::update_children(std::string_view path,
                                                                               const nlohmann::json& children) {
    auto parsed = DatabasePath::parse(path);
    if (!parsed) return failed_later<platform::Status>(connection_, parsed.error());
    return write("/cloud/db/update", {{"path", parsed->text()}, {"children", children}});
}

engine::AsyncResultPtr<platform::Status> RemoteCloudDatabase::remove(std::string_view path) {
    auto parsed = DatabasePath::parse(path);
    if (!parsed) return failed_later<platform::Status>(connection_, parsed.error());
    return write("/cloud/db/remove", {{"path", parsed->text()}});
}

engine::AsyncResultPtr<CloudDatabase::ChildrenResult> RemoteCloudDatabase::query_children(std::string_view path,
                                                                                          const ChildQuery& query) {
    nlohmann::json body = {{"path", std::string(path)},
                           {"order_by_child", query.order_by_child},
                           {"limit", query.limit},
                           {"limit_to_last", query.limit_to_last}};
    // Sent only when the query has a start, so a query without one has no such key rather than a
    // null.
    if (query.start_at) body["start_at"] = *query.start_at;
    auto result = engine::make_async_result<ChildrenResult>();
    connection_.call("/cloud/db/query", body)->then([result](const RemoteAnswer& answer) {
        result->complete(read_children_answer(answer));
    });
    return result;
}

// There is no result object to carry an error, so a malformed path or an empty listener is
// reported by the id 0, and nothing is registered.
CloudDatabase::ListenerId RemoteCloudDatabase::add_value_listener(std::string_view path, ValueListener listener) {
    auto parsed = DatabasePath::parse(path);
    if (!parsed || !listener) return 0;
    return connection_.live().listen(parsed->text(), std::move(listener));
}

void RemoteCloudDatabase::remove_value_listener(ListenerId id) { connection_.live().unlisten(id); }

// ---- friends ----

engine::AsyncResultPtr<CloudFriends::Changed> RemoteCloudFriends::change(const char* route, nlohmann::json body) {
    // All five friend and invitation calls pass through here, so this one check covers them.
    if (!connection_.session()) return failed_later<Changed>(connection_, platform::Error{"no user is signed in"});
    auto result = engine::make_async_result<Changed>();
    // The route doubles as the label in error messages. It is captured as a bare pointer, so it
    // must outlive the call; the callers pass string literals.
    connection_.call(route, body)->then([result, route](const RemoteAnswer& answer) {
        if (!answer.ok()) return result->complete(answer.failure(route));
        if (!answer.body.is_object() || !answer.body.contains("changed") || !answer.body["changed"].is_boolean())
            return result->complete(platform::Error{std::string(route) + ": the answer is malformed"});
        // False is still a successful answer: the server took the request but reports no change.
        result->complete(answer.body["changed"].get<bool>());
    });
    return result;
}

// The id is copied into the body, so the caller's text need not live until the answer comes.
engine::AsyncResultPtr<CloudFriends::Changed> RemoteCloudFriends::send_friend_request(std::string_view to) {
    return change("/cloud/friends/request", {{"to", std::string(to)}});
}

engine::AsyncResultPtr<CloudFriends::Changed> RemoteCloudFriends::accept_friend_request(std::string_view from) {
    return change("/cloud/friends/accept", {{"from", std::string(from)}});
}

engine::AsyncResultPtr<CloudFriends::Changed> RemoteCloudFriends::refuse_friend_request(std::string_view from) {
    return change("/cloud/friends/refuse", {{"from", std::string(from)}});
}

engine::AsyncResultPtr<CloudFriends::Changed> RemoteCloudFriends::send_invitation(std::string_view to, std::string_view level_type) {
    return change("/cloud/invitations/send", {{"to", std::string(to)}, {"level_type", std::string(level_type)}});
}

engine::AsyncResultPtr<CloudFriends::Changed> RemoteCloudFriends::decline_invitation(std::string_view inviter) {
    return change("/cloud/invitations/decline", {{"inviter", std::string(inviter)}});
}

// ---- files ----

engine::AsyncResultPtr<platform::Status> RemoteCloudFileStore::put_bytes(std::string_view path, std::string bytes) {
    auto parsed = DatabasePath::parse(path);
    if (!parsed) return failed_later<platform::Status>(connection_, parsed.error());
    // Checked before the bytes are moved into a call, so an oversized file costs no upload. A file
    // of exactly kMaxFileBytes is accepted.
    if (bytes.size() > kMaxFileBytes)
        return failed_later<platform::Status>(connection_, platform::Error{"cloud file store: the file is too large"});
    auto result = engine::make_async_result<platform::Status>();
    // The content goes beside the JSON and not inside it, because a JSON string cannot hold
    // arbitrary bytes.
    connection_.call_bytes("/cloud/files/put", {{"path", parsed->text()}}, std::move(bytes))
        ->then([result](const RemoteAnswer& answer) {
            if (!answer.ok()) return result->complete(answer.failure("cloud file store put"));
            result->complete(platform::Status::success());
        });
    return result;
}

engine::AsyncResultPtr<platform::Result<std::string>> RemoteCloudFileStore::get_bytes(std::string_view path,
                                                                                      std::size_t max_bytes) {
    using Answer = platform::Result<std::string>;
    auto parsed = DatabasePath::parse(path);
    if (!parsed) return failed_later<Answer>(connection_, parsed.error());
    auto result = engine::make_async_result<Answer>();
    // The limit is handed to the call and tested again on the answer. With a limit of 1000, an
    // answer of 1000 bytes passes and one of 1001 fails.
    connection_.call("/cloud/files/get", {{"path", parsed->text()}}, max_bytes)->then([result, max_bytes](const RemoteAnswer& answer) {
        if (!answer.ok()) return result->complete(answer.failure("cloud file store get"));
        if (answer.bytes.size() > max_bytes)
            return result->complete(platform::Error{"cloud file store: the file is larger than asked for"});
        // Taken from bytes and not from body, which is filled only for JSON content. A stored JSON
        // file thus comes back byte for byte.
        result->complete(answer.bytes);
    });
    return result;
}

// ---- push ----

RemotePushMessaging::RemotePushMessaging(RemoteConnection& connection, platform::SecureStore& secure)
    : connection_(connection), secure_(secure) {
    // The hook may still be held by the connection after this object is gone, so the weak pointer
    // is tested before any member is read. Without a token handler nobody needs the token, and the
    // registration waits for the first one to be added.
    connection_.on_session_changed([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock() && !token_handlers_.empty()) register_token();
    });
    connection_.live().set_message_handler([this, alive = std::weak_ptr<bool>(alive_)](const PushMessage& message) {
        if (!alive.lock()) return;
        // The loop runs over a copy, so a handler may add or remove others without breaking the
        // iteration. If handler 1 removes handler 2, the copy still lists 2, but remove_handler
        // has emptied the shared function and the test below skips it.
        auto handlers = message_handlers_;
        for (const auto& [id, call] : handlers)
            if (*call) (*call)(message);
    });
}

// Keeps at most one registration under way. A handler added meanwhile needs no call of its own, as
// the answer goes to the handlers present when it arrives. Without a session nothing is sent, and
// the session hook tries again later.
void RemotePushMessaging::register_token() {
    if (registering_ || !connection_.session()) return;
    registering_ = true;
    nlohmann::json body = nlohmann::json::object();
    // A token kept from an earlier registration is sent along, but the one in the answer is what
    // gets stored and handed out, whether or not it is the same.
    if (auto kept = secure_.get(push_token_key); kept && !kept->empty()) body["token"] = *kept;
    connection_.call("/cloud/push/register", body)->then([this, alive = std::weak_ptr<bool>(alive_)](const RemoteAnswer& answer) {
        if (!alive.lock()) return;
        // Cleared before the answer is judged, so a failed registration does not block the next.
        // There is no retry here: the next attempt comes with a session change or a new token
        // handler.
        registering_ = false;
        auto read = read_push_token_answer(answer);
        if (!read) {
            engine::Log::warning("push messaging: the device could not register with the cloud");
            return;
        }
        std::string token = std::move(*read);
        (void)secure_.set(push_token_key, token);
        // Every current handler is called after each successful registration, not just the newest,
        // so a handler must accept the same token more than once. The loop uses a copy for the
        // same reason as the message loop. A token that could not be stored is still delivered.
        auto handlers = token_handlers_;
        for (const auto& [id, call] : handlers)
            if (*call) (*call)(token);
    });
}

PushMessaging::HandlerId RemotePushMessaging::add_token_handler(TokenHandler handler) {
    // Both kinds of handler draw ids from one counter, so an id alone tells remove_handler which
    // one is meant: a token handler may get 1 and the next message handler 2.
    HandlerId id = next_++;
    token_handlers_.emplace(id, std::make_shared<TokenHandler>(std::move(handler)));
    // Called after the handler is in the map, so the answer will find it there. A token from an
    // earlier registration is not handed over directly; the new handler waits for this answer.
    register_token();
    return id;
}

PushMessaging::HandlerId RemotePushMessaging::add_message_handler(MessageHandler handler) {
    HandlerId id = next_++;
    message_handlers_.emplace(id, std::make_shared<MessageHandler>(std::move(handler)));
    return id;
}

// Ids are unique across both maps, so at most one branch applies, and an unknown id does nothing.
// Emptying the shared function before erasing it is what stops a delivery loop that is already
// running over its copy.
void RemotePushMessaging::remove_handler(HandlerId id) {
    if (auto it = token_handlers_.find(id); it != token_handlers_.end()) {
        *it->second = nullptr;
        token_handlers_.erase(it);
    }
    if (auto it = message_handlers_.find(id); it != message_handlers_.end()) {
        *it->second = nullptr;
        message_handlers_.erase(it);
    }
}

// ---- analytics ----

RemoteAnalytics::RemoteAnalytics(RemoteConnection& connection) : connection_(connection) {
    // Events logged before sign-in have no other trigger, so a new session sends them at once
    // instead of waiting for the next event.
    connection_.on_session_changed([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) flush();
    });
}

void RemoteAnalytics::log_event(const AnalyticsEvent& event) {
    // Queued even when a session exists, so older waiting events are sent first. The limit is
    // applied after the push, so the newest event gets in: the 201st drops the first.
    waiting_.push_back(event);
    if (waiting_.size() > 200) waiting_.pop_front();
    flush();
}

void RemoteAnalytics::flush() {
    if (!connection_.session()) return;
    while (!waiting_.empty()) {
        // Taken off the queue before the call goes out, so another flush cannot send it twice. It
        // is not put back when the call fails.
        AnalyticsEvent event = std::move(waiting_.front());
        waiting_.pop_front();
        // The callback runs after this event is gone, so it keeps its own copy of the name for the
        // warning.
        std::string name = event.name;
        // The event's JSON comes as text and is parsed back, because the call takes a JSON value
        // as its body.
        connection_.call("/cloud/analytics/event", nlohmann::json::parse(analytics_event_json(event)))
            ->then([name](const RemoteAnswer& answer) {
                if (!answer.ok()) engine::Log::warning("analytics: the event \"" + name + "\" was dropped: " + answer.error);
            });
    }
}

}  // namespace services
