#pragma once

#include <optional>

#include "engine/main_thread_queue.h"
#include "platform/device/network_status.h"
#include "platform/device/secure_store.h"
#include "services/cloud/cloud_auth.h"

namespace services {

// Cloud sign-in on one machine. The signed-in user is kept in the secure store (a file only the
// user can read), so it survives a restart; an anonymous sign-in makes a fresh random user id.
// Calls that would reach the network fail while the device is offline.
class LocalCloudAuth final : public CloudAuth {
public:
    LocalCloudAuth(platform::SecureStore& store, platform::NetworkStatus& network = platform::NetworkStatus::shared(),
                   engine::MainThreadQueue& queue = engine::MainThreadQueue::instance());

    engine::AsyncResultPtr<DependencyStatus> check_and_fix_dependencies() override;
    std::optional<CloudUser> current_user() const override;
    engine::AsyncResultPtr<platform::Result<CloudUser>> sign_in_anonymously() override;
    engine::AsyncResultPtr<platform::Status> delete_user() override;
    // On one machine a credential names its account by its provider and access token.
    engine::AsyncResultPtr<LinkResult> link_with_credential(const SocialCredential& credential) override;
    engine::AsyncResultPtr<platform::Result<CloudUser>> sign_in_with_credential(const SocialCredential& credential) override;
    // The mark of a paid credential stays when its account is deleted.
    engine::AsyncResultPtr<platform::Result<bool>> claim_connect_reward(const SocialCredential& credential) override;

    // 28 characters of A-Z, a-z and 0-9, which are also valid database path segments.
    static std::string new_user_id();

private:
    platform::SecureStore& store_;
    platform::NetworkStatus& network_;
    engine::MainThreadQueue& queue_;
};

}  // namespace services
