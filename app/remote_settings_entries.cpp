/*
 * Splits "key|value" texts into a map and lists the ones it refuses, so one bad entry does not
 * stop the rest.
 */
#include "app/remote_settings_entries.h"

#include <set>

#include "platform/common/decimal.h"

namespace quabon {

RemoteSettingsEntries ParseRemoteSettingsEntries(const std::vector<std::string>& entries) {
    RemoteSettingsEntries parsed;
    std::set<std::string> twice;
    for (const std::string& entry : entries) {
        std::size_t bar = entry.find('|');
        if (bar == std::string::npos) {
            parsed.refused.push_back("an entry without \"|\": " + entry);
            continue;
        }
        std::string key = entry.substr(0, bar);
        std::size_t second = entry.find('|', bar + 1);
        // Text after a second bar is dropped: "coins:|:5|x" has bars at 6 and 9, so two
        // characters, ":5", are taken, and stripping colons leaves "coins" and "5".
        std::string value = entry.substr(bar + 1, second == std::string::npos ? std::string::npos : second - bar - 1);
        while (!key.empty() && key.back() == ':') key.pop_back();
        value.erase(0, value.find_first_not_of(':') == std::string::npos ? value.size() : value.find_first_not_of(':'));
        // A failed emplace keeps the first value, so the key is only noted here and removed after
        // the loop; otherwise a third copy would be accepted as new.
        if (!parsed.values.emplace(key, std::move(value)).second) twice.insert(std::move(key));
    }
    // Neither of two values for one key is more right than the other.
    for (const std::string& key : twice) {
        parsed.values.erase(key);
        parsed.refused.push_back(key + " sent twice");
    }
    parsed.values.erase("server_time");
    parsed.values.erase("server_date");
    return parsed;
}

std::optional<int> ParseRemoteSettingsInt(const std::string& value) { return platform::ParseTrimmedDecimalInt(value); }

}  // namespace quabon
