#pragma once

#include "server/auth/auth_store.h"
#include "server/core/router.h"
#include "server/files/files_store.h"

namespace quabon::server {

// The file store, with the caller's bearer token:
//   POST /cloud/files/put?path=Image/<own id>   body: the bytes  -> {"stored": true, "bytes": n}
//   POST /cloud/files/get {"path"}              -> the bytes (application/octet-stream); 404 none
void AddFileService(Router& router, const AuthStore& auth, const FileStore& files);

}  // namespace quabon::server
