#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quabon {

// The entries of one settings answer as key to value, or none when the answer breaks the entry rules
// (an entry without "|", one key twice). Keys lose trailing ":", values leading ":"; text after a
// second "|" is ignored; "server_time" and "server_date" are dropped.
std::optional<std::map<std::string, std::string>> ParseRemoteSettingsEntries(const std::vector<std::string>& entries);

// A settings value as a 32-bit integer: decimal, optional sign, surrounding white space allowed.
std::optional<int> ParseRemoteSettingsInt(const std::string& value);

}  // namespace quabon
