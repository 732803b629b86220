#pragma once

#include "server/core/router.h"
#include "server/settings/settings_store.h"

namespace quabon::server {

inline constexpr const char* kSettingsPath = "/api/settings/get.abstract.php";

// GET kSettingsPath?Types=<key>&OS=<os>&Game=<game>: {"StringValues": ["key|value"]}, or for a key
// the file lacks {"StringValues": [], "Error": {...}}. The store must outlive the router.
void AddSettingsService(Router& router, RemoteSettingsStore& store);

}  // namespace quabon::server
