#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/common/result.h"
#include "platform/platform_services.h"
#include "services/cloud/cloud_backend.h"
#include "services/multiplayer/multiplayer.h"
#include "services/notifications/local_notifications.h"
#include "services/social/social_network.h"

namespace quabon {

// One run of the game: the platform services and the cloud (local or remote), made reachable to game code, and
// the scenes registered. Start() loads the first scene; the engine must exist by then. The session
// must outlive the engine that runs its scenes.
class GameSession {
public:
    struct Options {
        std::filesystem::path data_dir;  // empty: the user's data folder
        bool offline = false;
        bool headless = true;  // no window and no sound device
        // "local" (this device only) or "server" (quabon-server at the setting "cloud_host"); empty:
        // the setting "cloud_backend".
        std::string cloud_backend;
        // The custom data of the reminder the game was opened from, if any.
        std::optional<std::string> opened_from_reminder;
        // Seeds the game's random numbers: from the setting "random_seed", else from the system's
        // entropy. Off, the numbers go on from wherever they stand (tests fix them themselves).
        bool seed_random = false;
    };

    static platform::Result<std::unique_ptr<GameSession>> Open(const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void Start();

    platform::PlatformServices& platform() { return *platform_; }
    services::CloudBackend& cloud() { return cloud_; }
    services::LocalNotifications& notifications() { return *notifications_; }
    services::Multiplayer& multiplayer() { return *multiplayer_; }

private:
    GameSession() = default;
    std::unique_ptr<platform::PlatformServices> platform_;
    services::CloudBackend cloud_;
    // After the cloud: the remote one speaks over the cloud's connection.
    std::unique_ptr<services::Multiplayer> multiplayer_;
    std::unique_ptr<services::LocalNotifications> notifications_;
    std::unique_ptr<services::SocialNetwork> social_;
};

}  // namespace quabon
