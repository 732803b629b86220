#include "app/remote_settings_entries.h"

#include <charconv>
#include <cctype>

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

std::optional<int> ParseRemoteSettingsInt(const std::string& value) {
    std::size_t first = 0, last = value.size();
    while (first < last && std::isspace(static_cast<unsigned char>(value[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(value[last - 1]))) --last;
    if (first < last && value[first] == '+') ++first;  // from_chars takes "-" but not "+"
    if (first == last) return std::nullopt;
    int result = 0;
    auto [end, error] = std::from_chars(value.data() + first, value.data() + last, result);
    if (error != std::errc() || end != value.data() + last) return std::nullopt;
    return result;
}

}  // namespace quabon
