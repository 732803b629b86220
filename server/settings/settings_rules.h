#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/settings/settings_store.h"

namespace quabon::server {

// The error description of a settings answer, as clients read it.
struct SettingsError {
    std::string description;
    int code = 0;
    std::string type;
    std::string parameter;
};

struct SettingsAnswer {
    std::vector<std::string> entries;  // "key|value"
    std::optional<SettingsError> error;
};

// Longest settings key a request may name.
inline constexpr std::size_t kMaxSettingsKey = 64;

// The answer for one settings key: its entry, or an unknown-key error.
SettingsAnswer AnswerSettingsKey(const RemoteSettingsValues& values, std::string_view key);

// Why a key and value cannot be sent as an entry "key|value" (clients split at the first "|" and trim
// ":" around it), or empty when they can.
std::string SettingsEntryProblem(std::string_view key, std::string_view value);

}  // namespace quabon::server
