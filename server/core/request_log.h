#pragma once

#include <string>
#include <string_view>

namespace quabon::server {

// The server's log: one line per event on stderr, with the UTC time. Every value registered with
// AddLogSecret is replaced by "***" on the way, wherever it appears. Lines are written by a thread
// of their own, at most 100 ms after they are logged, and whatever is left at a clean exit. Safe
// from any thread.
void AddLogSecret(std::string value);
void LogInfo(std::string_view message);
void LogError(std::string_view message);

}  // namespace quabon::server
