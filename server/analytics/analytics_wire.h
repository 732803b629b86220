#pragma once

#include "server/analytics/analytics_store.h"
#include "server/auth/auth_store.h"
#include "server/core/router.h"

namespace quabon::server {

// POST /cloud/analytics/event {event} with the caller's bearer token -> {"kept": true}.
void AddAnalyticsService(Router& router, const AuthStore& auth, AnalyticsStore& store);

}  // namespace quabon::server
