#pragma once

#include <optional>
#include <string>

#include "engine/async_result.h"
#include "platform/common/result.h"

namespace services {

// What the cloud client's dependency check reports; anything but Available means the cloud
// services cannot be used in this run.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableUpdateRequired, UnavailableOther };

struct CloudUser {
    std::string uid;
    bool anonymous = true;
    bool operator==(const CloudUser&) const = default;
};

// A social-network sign-in handed to the cloud: the provider ("facebook", "apple") and its tokens
// (the access token; Apple also has an id token in `id_token`). Never logged.
struct SocialCredential {
    std::string provider;
    std::string access_token;
    std::string id_token;
};

// How a link ended. Only CredentialInUse (the cloud's own answer that the credential belongs to
// another account) may lead to signing into that account; Failed (no connection, a refused or
// malformed credential) leaves the signed-in user and everything it has as it was.
enum class LinkOutcome { Linked, CredentialInUse, Failed };

struct LinkResult {
    LinkOutcome outcome = LinkOutcome::Failed;
    std::string error;  // words for the log when not Linked
};

// The cloud authentication service. Every answer arrives on the main thread in a later frame.
// Signing in needs the internet; the signed-in user survives a restart.
class CloudAuth {
public:
    virtual ~CloudAuth() = default;

    virtual engine::AsyncResultPtr<DependencyStatus> check_and_fix_dependencies() = 0;
    // The user signed in now, known without asking the network.
    virtual std::optional<CloudUser> current_user() const = 0;
    // A new user with a new id; fails without the internet.
    virtual engine::AsyncResultPtr<platform::Result<CloudUser>> sign_in_anonymously() = 0;
    // Deletes the signed-in user; afterwards none is signed in. Fails without the internet or a user.
    virtual engine::AsyncResultPtr<platform::Status> delete_user() = 0;
    // Links the signed-in user with the credential, so it also signs in with it; the id stays.
    virtual engine::AsyncResultPtr<LinkResult> link_with_credential(const SocialCredential& credential) = 0;
    // Claims the social-network connect reward for the credential's account, which the signed-in
    // user must be linked with: true the first time that social-network account is claimed for,
    // false ever after, from any account or device. Fails without the internet or the link.
    virtual engine::AsyncResultPtr<platform::Result<bool>> claim_connect_reward(const SocialCredential& credential) = 0;
    // Signs in the account the credential belongs to (made when it has none); it replaces the
    // signed-in user on this device.
    virtual engine::AsyncResultPtr<platform::Result<CloudUser>> sign_in_with_credential(
        const SocialCredential& credential) = 0;
};

}  // namespace services
