/*
 * Loads settings from a JSON object into a map of text values, each with a secret mark. Loading
 * reads the file, parses it and lets the environment replace values on the way in; typed getters
 * convert the text on each call. A malformed file or entry fails the whole load, while a missing
 * key or unreadable number later just gives the caller's fallback.
 */
#include "platform/config/settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/common/percent_encoding.h"

namespace platform {
namespace {

std::optional<std::string> process_env(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // Unset means no override, but a variable set to an empty text does replace the value.
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> scalar_text(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    // Numbers keep their JSON spelling, so 1.0 is stored as "1.0": number() reads it, while
    // integer() stops at the point and gives its fallback.
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

}  // namespace

Result<Settings> Settings::load(const std::filesystem::path& file) { return load(file, process_env); }

Result<Settings> Settings::load(const std::filesystem::path& file, const EnvLookup& env) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{"cannot open settings file " + file.string()};
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), env);
}

Result<Settings> Settings::parse(std::string_view json_text, const EnvLookup& env) {
    // The false turns off exceptions; a syntax error comes back as a discarded value, tested next.
    auto root = nlohmann::json::parse(json_text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return Error{"settings are not a JSON object"};
    Settings settings;
    for (const auto& [key, item] : root.items()) {
        Entry entry;
        if (item.is_object()) {
            auto value = item.find("value");
            if (value == item.end()) return Error{"setting " + key + " has no value"};
            auto text = scalar_text(*value);
            if (!text) return Error{"setting " + key + " is not a scalar"};
            entry.value = *text;
            auto secret = item.find("secret");
            // Only a JSON true marks a secret; a text such as "true" does not.
            entry.secret = secret != item.end() && secret->is_boolean() && secret->get<bool>();
        } else if (auto text = scalar_text(item)) {
            entry.value = *text;
        } else {
            return Error{"setting " + key + " is not a scalar"};
        }
        if (env) {
            // Asked for keys present in the file, and only the value changes: an overridden secret
            // stays secret. An empty lookup function skips this step.
            if (auto overridden = env(environment_name(key))) entry.value = *overridden;
        }
        settings.entries_[key] = std::move(entry);
    }
    return settings;
}

std::string Settings::environment_name(std::string_view key) {
    std::string name = "QUABON_SETTING_";
    // "log_level" becomes QUABON_SETTING_LOG_LEVEL. Other characters turn into "_", so "a.b" and
    // "a-b" share one variable.
    for (char c : key) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
    return name;
}

const Settings::Entry* Settings::find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

bool Settings::has(std::string_view key) const { return find(key) != nullptr; }

std::string Settings::string(std::string_view key, std::string_view fallback) const {
    const Entry* entry = find(key);
    return entry ? entry->value : std::string(fallback);
}

int Settings::integer(std::string_view key, int fallback) const {
    const Entry* entry = find(key);
    if (!entry) return fallback;
    int value = 0;
    const char* begin = entry->value.data();
    const char* end = begin + entry->value.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be used up, so "12ms", an empty value, a leading blank or "+", and a
    // number too large for int all give the fallback.
    return ec == std::errc() && ptr == end ? value : fallback;
}

double Settings::number(std::string_view key, double fallback) const {
    const Entry* entry = find(key);
    if (!entry) return fallback;
    char* end = nullptr;
    double value = std::strtod(entry->value.c_str(), &end);
    // The end must have moved and must sit on the terminator; the first test rejects an empty
    // value, the second trailing text.
    return end && *end == '\0' && end != entry->value.c_str() ? value : fallback;
}

bool Settings::is_secret(std::string_view key) const {
    const Entry* entry = find(key);
    return entry && entry->secret;
}

void Settings::set(std::string_view key, std::string value, bool secret) {
    // Replaces the whole entry, so a key stays secret only when the caller passes the mark again.
    entries_[std::string(key)] = Entry{std::move(value), secret};
}

std::string Settings::describe(std::string_view key) const {
    const Entry* entry = find(key);
    if (!entry) return "(unset)";
    return entry->secret ? "(secret)" : entry->value;
}

std::string Settings::redact(std::string_view text) const {
    std::string out(text);
    auto hide = [&out](const std::string& secret) {
        // The search resumes after the three stars; otherwise a secret of "*" would match its own
        // replacement forever.
        for (std::size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + 3))
            out.replace(at, secret.size(), "***");
    };
    for (const auto& [key, entry] : entries_) {
        // An empty text is found at every position, so replacing it would never end.
        if (!entry.secret || entry.value.empty()) continue;
        hide(entry.value);
        // A secret sent in a query travels percent-encoded.
        hide(percent_encode(entry.value));
    }
    return out;
}

}  // namespace platform
