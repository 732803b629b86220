#pragma once

#include <string>

#include "server/core/router.h"
#include "server/levels/levels_store.h"

namespace quabon::server {

inline constexpr const char* kLevelsPath = "/api/levels";

// GET kLevelsPath?gameMode=self-challenge&characters=<letters>&wordCount=<n> with
// "Authorization: Bearer <token>": the grid as {"levelCharacters", "wordCount", "gridWidth",
// "gridHeight", "gridWords": [{"str", "dir", "x", "y"}]}. Refused with 401 for a wrong token, 400 for a
// request outside what the custom builder sends, 422 when the letters spell no word. The store must
// outlive the router.
void AddLevelService(Router& router, const LevelWordStore& store, std::string token);

}  // namespace quabon::server
