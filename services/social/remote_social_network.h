#pragma once

#include <memory>
#include <string>

#include "engine/main_thread_queue.h"
#include "platform/device/secure_store.h"
#include "platform/http/http_client.h"
#include "services/social/social_network.h"

namespace services {

// The social network that quabon-server hosts, at base_url ("http://127.0.0.1:8470").
// The access token is kept in the secure store (a 0600 file) so the log-in survives a restart.
class RemoteSocialNetwork final : public SocialNetwork {
public:
    RemoteSocialNetwork(std::string base_url, platform::HttpClient& http, platform::SecureStore& secure,
                        engine::MainThreadQueue& queue = engine::MainThreadQueue::instance());
    ~RemoteSocialNetwork() override;

    engine::AsyncResultPtr<platform::Result<AccessToken>> log_in(std::string_view name, std::string_view password) override;
    bool logged_in() const override;
    AccessToken current_token() const override;
    engine::AsyncResultPtr<GraphAnswer> graph_request(std::string_view query) override;
    engine::AsyncResultPtr<platform::Status> log_out() override;
    std::string graph_base() const override { return base_url_ + "/social/graph/"; }

private:
    std::string base_url_;
    platform::HttpClient& http_;
    platform::SecureStore& secure_;
    engine::MainThreadQueue& queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
