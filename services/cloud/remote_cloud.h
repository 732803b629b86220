#pragma once

#include <deque>
#include <memory>

#include "services/cloud/analytics.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/cloud_file_store.h"
#include "services/cloud/cloud_friends.h"
#include "services/cloud/push_messaging.h"
#include "services/cloud/remote_connection.h"

namespace services {

// The cloud services as clients of quabon-server, all over one RemoteConnection. Failures to reach
// the server are the interfaces' failures; answers come on the main thread in a later frame.

class RemoteCloudAuth final : public CloudAuth {
public:
    explicit RemoteCloudAuth(RemoteConnection& connection) : connection_(connection) {}

    engine::AsyncResultPtr<DependencyStatus> check_and_fix_dependencies() override;
    std::optional<CloudUser> current_user() const override;
    engine::AsyncResultPtr<platform::Result<CloudUser>> sign_in_anonymously() override;
    engine::AsyncResultPtr<platform::Status> delete_user() override;
    // Only the server's own answer that another account holds the credential is CredentialInUse.
    engine::AsyncResultPtr<LinkResult> link_with_credential(const SocialCredential& credential) override;
    engine::AsyncResultPtr<platform::Result<CloudUser>> sign_in_with_credential(const SocialCredential& credential) override;
    engine::AsyncResultPtr<platform::Result<bool>> claim_connect_reward(const SocialCredential& credential) override;

private:
    engine::AsyncResultPtr<platform::Result<CloudUser>> take_session(engine::AsyncResultPtr<RemoteAnswer> call);
    RemoteConnection& connection_;
};

class RemoteCloudDatabase final : public CloudDatabase {
public:
    explicit RemoteCloudDatabase(RemoteConnection& connection) : connection_(connection) {}

    engine::AsyncResultPtr<ValueResult> get_value(std::string_view path) override;
    engine::AsyncResultPtr<platform::Status> set_value(std::string_view path, const nlohmann::json& value) override;
    engine::AsyncResultPtr<platform::Status> set_raw_json(std::string_view path, std::string_view json) override;
    engine::AsyncResultPtr<platform::Status> update_children(std::string_view path, const nlohmann::json& children) override;
    engine::AsyncResultPtr<platform::Status> remove(std::string_view path) override;
    engine::AsyncResultPtr<ChildrenResult> query_children(std::string_view path, const ChildQuery& query) override;
    ListenerId add_value_listener(std::string_view path, ValueListener listener) override;
    void remove_value_listener(ListenerId id) override;

private:
    engine::AsyncResultPtr<platform::Status> write(const char* route, nlohmann::json body);
    RemoteConnection& connection_;
};

class RemoteCloudFriends final : public CloudFriends {
public:
    explicit RemoteCloudFriends(RemoteConnection& connection) : connection_(connection) {}
    engine::AsyncResultPtr<Changed> send_friend_request(std::string_view to) override;
    engine::AsyncResultPtr<Changed> accept_friend_request(std::string_view from) override;
    engine::AsyncResultPtr<Changed> refuse_friend_request(std::string_view from) override;
    engine::AsyncResultPtr<Changed> send_invitation(std::string_view to, std::string_view level_type) override;
    engine::AsyncResultPtr<Changed> decline_invitation(std::string_view inviter) override;

private:
    engine::AsyncResultPtr<Changed> change(const char* route, nlohmann::json body);
    RemoteConnection& connection_;
};

class RemoteCloudFileStore final : public CloudFileStore {
public:
    explicit RemoteCloudFileStore(RemoteConnection& connection) : connection_(connection) {}
    engine::AsyncResultPtr<platform::Status> put_bytes(std::string_view path, std::string bytes) override;
    engine::AsyncResultPtr<platform::Result<std::string>> get_bytes(std::string_view path, std::size_t max_bytes) override;

private:
    RemoteConnection& connection_;
};

// The token is the server's (registered again at each sign-in, kept in the secure store); messages
// arrive over the live connection.
class RemotePushMessaging final : public PushMessaging {
public:
    RemotePushMessaging(RemoteConnection& connection, platform::SecureStore& secure);
    HandlerId add_token_handler(TokenHandler handler) override;
    HandlerId add_message_handler(MessageHandler handler) override;
    void remove_handler(HandlerId id) override;

private:
    void register_token();

    RemoteConnection& connection_;
    platform::SecureStore& secure_;
    std::map<HandlerId, std::shared_ptr<TokenHandler>> token_handlers_;
    std::map<HandlerId, std::shared_ptr<MessageHandler>> message_handlers_;
    HandlerId next_ = 1;
    bool registering_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Events go to the server one by one; while nobody is signed in they wait (at most 200, the oldest
// dropped first), and one the server cannot take is logged and dropped.
class RemoteAnalytics final : public Analytics {
public:
    explicit RemoteAnalytics(RemoteConnection& connection);
    void set_collection_enabled(bool enabled) override { collecting_ = enabled; }
    void log_event(const AnalyticsEvent& event) override;

private:
    void flush();
    RemoteConnection& connection_;
    std::deque<AnalyticsEvent> waiting_;
    bool collecting_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
