#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/result.h"

namespace platform {

// Configuration values (service hosts, time-outs, addresses, ad unit ids, API keys), read from
// data/settings.json. A file entry is either a scalar or {"value": ..., "secret": true}. Any key can be
// overridden from the environment as QUABON_SETTING_<KEY in upper case>. Secret values are never
// written to the log: describe() and redact() hide them.
class Settings {
public:
    using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

    static Result<Settings> load(const std::filesystem::path& file);
    static Result<Settings> load(const std::filesystem::path& file, const EnvLookup& env);
    static Result<Settings> parse(std::string_view json_text, const EnvLookup& env);

    bool has(std::string_view key) const;
    std::string string(std::string_view key, std::string_view fallback = "") const;
    int integer(std::string_view key, int fallback = 0) const;
    double number(std::string_view key, double fallback = 0.0) const;
    bool is_secret(std::string_view key) const;

    void set(std::string_view key, std::string value, bool secret = false);

    // The value for a log line: the value itself, or "(secret)".
    std::string describe(std::string_view key) const;
    // The text with every secret value replaced by "***".
    std::string redact(std::string_view text) const;

    static std::string environment_name(std::string_view key);

private:
    struct Entry {
        std::string value;
        bool secret = false;
    };
    const Entry* find(std::string_view key) const;

    std::map<std::string, Entry, std::less<>> entries_;
};

// Names of the values the game reads, so a typo is a compile error rather than a silent default.
namespace setting {
inline constexpr std::string_view remote_settings_host = "remote_settings_host";
inline constexpr std::string_view level_generator_host = "level_generator_host";
inline constexpr std::string_view level_generator_token = "level_generator_token";
inline constexpr std::string_view dictionary_host = "dictionary_host";
inline constexpr std::string_view dictionary_api_key = "dictionary_api_key";
inline constexpr std::string_view translation_host = "translation_host";
inline constexpr std::string_view translation_api_key = "translation_api_key";
inline constexpr std::string_view social_graph_base = "social_graph_base";
inline constexpr std::string_view website = "website";
inline constexpr std::string_view terms_url = "terms_url";
inline constexpr std::string_view privacy_url = "privacy_url";
inline constexpr std::string_view store_listing_url = "store_listing_url";
inline constexpr std::string_view ads_app_id = "ads_app_id";
inline constexpr std::string_view ads_banner_id = "ads_banner_id";
inline constexpr std::string_view ads_interstitial_id = "ads_interstitial_id";
inline constexpr std::string_view ads_rewarded_id = "ads_rewarded_id";
inline constexpr std::string_view ads_open_ad_id = "ads_open_ad_id";
// The house-ad network: load time, share of loads that fail, play time of a rewarded ad, the seed of
// its draws (0: a fresh one each run) and whether the app-open ad is shown at start.
inline constexpr std::string_view ads_load_latency_ms = "ads_load_latency_ms";
inline constexpr std::string_view ads_load_failure_rate = "ads_load_failure_rate";
inline constexpr std::string_view ads_watch_seconds = "ads_watch_seconds";
inline constexpr std::string_view ads_seed = "ads_seed";
inline constexpr std::string_view ads_app_open = "ads_app_open";
inline constexpr std::string_view http_connect_timeout_ms = "http_connect_timeout_ms";
inline constexpr std::string_view http_total_timeout_ms = "http_total_timeout_ms";
inline constexpr std::string_view http_max_body_bytes = "http_max_body_bytes";
inline constexpr std::string_view http_ca_file = "http_ca_file";
inline constexpr std::string_view picture_max_bytes = "picture_max_bytes";
inline constexpr std::string_view picture_max_pixels = "picture_max_pixels";
inline constexpr std::string_view picture_max_side = "picture_max_side";
inline constexpr std::string_view log_level = "log_level";
// Frames per second the window loop keeps under where presenting does not wait for the display.
inline constexpr std::string_view frame_rate_cap = "frame_rate_cap";
// "auto" (the graphics card where there is one), "hardware" or "software".
inline constexpr std::string_view window_acceleration = "window_acceleration";
// The seed of the game's random numbers, for runs that must repeat (tests, replays); without it
// every start draws its own from the system's entropy.
inline constexpr std::string_view random_seed = "random_seed";
}  // namespace setting

}  // namespace platform
