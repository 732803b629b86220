#pragma once

#include "services/multiplayer/multiplayer.h"

namespace quabon {

// The multiplayer service of this run, as game code reaches it. The session sets it before the first
// scene loads; it outlives every scene. Null when unset.
class MultiplayerService {
public:
    static void Set(services::Multiplayer* service) { service_ = service; }
    static services::Multiplayer* Get() { return service_; }

private:
    static inline services::Multiplayer* service_ = nullptr;
};

}  // namespace quabon
