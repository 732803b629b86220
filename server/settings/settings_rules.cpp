/*
 * Answers one settings key from the loaded values and decides which pairs can be written as
 * "key|value". The store runs that check on each pair it loads, so the lookup joins the two
 * without checking again.
 */
#include "server/settings/settings_rules.h"

namespace quabon::server {

SettingsAnswer AnswerSettingsKey(const RemoteSettingsValues& values, std::string_view key) {
    SettingsAnswer answer;
    auto it = values.find(key);
    if (it == values.end()) {
        answer.error = SettingsError{"no setting named " + std::string(key), 404, "UnknownSetting", std::string(key)};
        return answer;
    }
    answer.entries.push_back(it->first + "|" + it->second);
    return answer;
}

std::string SettingsEntryProblem(std::string_view key, std::string_view value) {
    if (key.empty() || key.size() > kMaxSettingsKey) return "a key must have 1 to 64 characters";
    for (char c : key) {
        // The test goes byte by byte, so a UTF-8 "é" fails it.
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) return "key " + std::string(key) + " may hold only letters, digits and _";
    }
    if (value.find('|') != std::string_view::npos) return "the value of " + std::string(key) + " may not hold |";
    // An empty value passes, giving an entry such as "volume|".
    if (!value.empty() && value.front() == ':') return "the value of " + std::string(key) + " may not start with :";
    return {};
}

}  // namespace quabon::server
