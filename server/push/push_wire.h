#pragma once

#include <string>

#include "server/auth/auth_store.h"
#include "server/core/router.h"
#include "server/live/live_hub.h"
#include "server/push/push_store.h"

namespace quabon::server {

// Push messaging:
//   POST /cloud/push/register {"token"?}  (caller's bearer token) -> {"token"}: the device's token
//   POST /cloud/push/send {"token", "data": {<text>: <text>}}  with the sender token of server.json
//        -> {"delivered": <live connections reached on this process>}; 404 for an unknown device
//        token. Beside PostgreSQL the user's connections on the other processes get it too.
void AddPushService(Router& router, const AuthStore& auth, PushStore& push, LiveHub& live, std::string sender_token);

}  // namespace quabon::server
