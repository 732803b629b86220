#pragma once

#include "platform/platform_services.h"

namespace quabon {

// The platform services of this run (store, data folder, HTTP, device, audio, settings), as game code
// reaches them. The program and the tests set them before the first scene loads; they outlive every
// scene.
class GamePlatform {
public:
    static void Set(platform::PlatformServices* services) { services_ = services; }
    static platform::PlatformServices* GetOrNull() { return services_; }
    // Throws std::logic_error when no services are set: a programming error, caught and logged per
    // callback by the frame loop.
    static platform::PlatformServices& Get();

private:
    static inline platform::PlatformServices* services_ = nullptr;
};

}  // namespace quabon
