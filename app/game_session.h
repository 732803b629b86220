#pragma once

#include <filesystem>
#include <memory>

#include "platform/common/result.h"
#include "platform/platform_services.h"
#include "services/cloud/local_cloud.h"

namespace quabon {

// One run of the game: the platform services and the local cloud, made reachable to game code, and
// the scenes registered. Start() loads the first scene; the engine must exist by then. The session
// must outlive the engine that runs its scenes.
class GameSession {
public:
    struct Options {
        std::filesystem::path data_dir;  // empty: the user's data folder
        bool offline = false;
        bool headless = true;  // no window and no sound device
    };

    static platform::Result<std::unique_ptr<GameSession>> Open(const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void Start();

    platform::PlatformServices& platform() { return *platform_; }
    services::LocalCloud& cloud() { return cloud_; }

private:
    GameSession() = default;
    std::unique_ptr<platform::PlatformServices> platform_;
    services::LocalCloud cloud_;
};

}  // namespace quabon
