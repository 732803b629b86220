/*
 * Turns missing services into an exception, where GetOrNull hands back null.
 */
#include "app/game_platform.h"

#include <stdexcept>

namespace quabon {

platform::PlatformServices& GamePlatform::Get() {
    if (!services_) throw std::logic_error("GamePlatform: no platform services set for this run");
    return *services_;
}

}  // namespace quabon
