#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async_result.h"
#include "engine/main_thread_queue.h"
#include "platform/device/network_status.h"
#include "platform/device/secure_store.h"
#include "platform/http/http_client.h"
#include "services/cloud/live_channel.h"

namespace services {

// What quabon-server answered to one call, or why it could not be asked.
struct RemoteAnswer {
    bool reached = false;  // false: no connection (offline, refused, timed out)
    int status = 0;
    nlohmann::json body;  // the JSON answer, null when it had none
    std::string bytes;    // the raw body
    std::string error;    // for the log: the server's "error" or the transport's failure

    bool ok() const { return reached && status >= 200 && status < 300; }
    // The failure as the interfaces report it.
    platform::Error failure(std::string_view what) const;
};

// The link between the game and quabon-server that the remote services share: the base address,
// the signed-in session (uid and secret token, kept in the secure store, a 0600 file, and never
// logged) and the live channel. Calls run on the HTTP client's worker and answer on the main thread
// in a later frame.
class RemoteConnection {
public:
    RemoteConnection(std::string base_url, platform::HttpClient& http, platform::SecureStore& secure,
                     platform::NetworkStatus& network = platform::NetworkStatus::shared(),
                     engine::MainThreadQueue& queue = engine::MainThreadQueue::instance());
    ~RemoteConnection();
    RemoteConnection(const RemoteConnection&) = delete;
    RemoteConnection& operator=(const RemoteConnection&) = delete;

    struct Session {
        std::string uid;
        std::string token;
        bool anonymous = true;
    };
    std::optional<Session> session() const;
    platform::Status set_session(const Session& session);
    platform::Status set_anonymous(bool anonymous);
    platform::Status clear_session();
    // Called on the main thread after each change of session (sign-in, deletion).
    void on_session_changed(std::function<void()> callback) { session_callbacks_.push_back(std::move(callback)); }

    // POST of a JSON body to the path ("/cloud/db/get"), with the bearer token when signed in.
    engine::AsyncResultPtr<RemoteAnswer> call(const std::string& path, const nlohmann::json& body,
                                              std::size_t max_answer_bytes = 8 * 1024 * 1024);
    // POST with another token than the session's: the one a new sign-in replaces, to end it.
    engine::AsyncResultPtr<RemoteAnswer> call_as(const std::string& token, const std::string& path, const nlohmann::json& body);
    // POST of raw bytes, the query appended to the path.
    engine::AsyncResultPtr<RemoteAnswer> call_bytes(const std::string& path, platform::KeyValues query, std::string bytes);

    LiveChannel& live() { return *live_; }
    // Expires with the connection, for continuations that may outlive it.
    std::weak_ptr<bool> alive() const { return alive_; }
    engine::MainThreadQueue& queue() { return queue_; }
    platform::NetworkStatus& network() { return network_; }

private:
    engine::AsyncResultPtr<RemoteAnswer> send(platform::HttpRequest request, std::optional<std::string> token = std::nullopt);

    std::string base_url_;
    platform::HttpClient& http_;
    platform::SecureStore& secure_;
    platform::NetworkStatus& network_;
    engine::MainThreadQueue& queue_;
    std::unique_ptr<LiveChannel> live_;
    std::vector<std::function<void()>> session_callbacks_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
