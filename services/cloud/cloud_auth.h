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
    // Linking and signing in with a social-network credential come with the social sign-in.
};

}  // namespace services
