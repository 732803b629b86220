#include "app/remote_settings_entries.h"

#include "platform/common/decimal.h"

namespace quabon {

std::optional<std::map<std::string, std::string>> ParseRemoteSettingsEntries(const std::vector<std::string>& entries) {
    std::map<std::string, std::string> values;
    for (const std::string& entry : entries) {
        std::size_t bar = entry.find('|');
        if (bar == std::string::npos) return std::nullopt;
        std::string key = entry.substr(0, bar);
        std::size_t second = entry.find('|', bar + 1);
        std::string value = entry.substr(bar + 1, second == std::string::npos ? std::string::npos : second - bar - 1);
        while (!key.empty() && key.back() == ':') key.pop_back();
        value.erase(0, value.find_first_not_of(':') == std::string::npos ? value.size() : value.find_first_not_of(':'));
        if (!values.emplace(std::move(key), std::move(value)).second) return std::nullopt;
    }
    values.erase("server_time");
    values.erase("server_date");
    return values;
}

std::optional<int> ParseRemoteSettingsInt(const std::string& value) { return platform::ParseTrimmedDecimalInt(value); }

}  // namespace quabon
