#pragma once

#include "server/auth/auth_store.h"
#include "server/core/router.h"
#include "server/database/database_store.h"

namespace quabon::server {

class PlayerIndex;

// The cloud database. Every call is POST with a JSON body and the caller's bearer token:
//   /cloud/db/get {"path"}                        -> {"value": <the node, or null>}
//   /cloud/db/set {"path", "value"} or {"path", "raw": "<JSON text>"}  -> {"written": true}
//   /cloud/db/update {"path", "children": {...}}  -> {"written": true}   (only the named members)
//   /cloud/db/remove {"path"}                     -> {"written": true}
//   /cloud/db/query {"path": "users", "order_by_child", "start_at"?, "limit", "limit_to_last"?}
//                                                 -> {"children": [[<uid>, <summary>], ...]} in order
// What a caller reads and writes is ScopeOfRead's and SetProblem's; a refused call (403, 400) changes
// nothing.
// Queries ordered by the score or the name are answered from `players` when given.
void AddDatabaseService(Router& router, const AuthStore& auth, CloudTree& tree, const PlayerIndex* players = nullptr);

}  // namespace quabon::server
