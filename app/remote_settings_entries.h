#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quabon {

// The entries of one settings answer. Keys lose trailing ":", values leading ":"; text after a
// second "|" is ignored; "server_time" and "server_date" are dropped. An entry without "|" and a key
// sent twice are left out, each with a line saying why; the other entries stand.
struct RemoteSettingsEntries {
    std::map<std::string, std::string> values;
    std::vector<std::string> refused;
};
RemoteSettingsEntries ParseRemoteSettingsEntries(const std::vector<std::string>& entries);

// A settings value as a 32-bit integer: decimal, optional sign, surrounding white space allowed.
std::optional<int> ParseRemoteSettingsInt(const std::string& value);

}  // namespace quabon
