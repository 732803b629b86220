// The remote settings that may override the built-in tunable values.
#include <array>
#include <utility>

#include "app/game_manager_script.h"
#include "app/remote_api.h"
#include "app/remote_settings_entries.h"
#include "career/planet_position.h"
#include "engine/log.h"
#include "social/player_data.h"

namespace quabon {

namespace {

// The settings keys, the fields they tune and the values their meaning allows: unlock levels are
// career levels (0 opens the mode from the first level, as 1 does), reminders come 1 minute to 30 days after leaving, the rate-us gate counts experience
// levels (a frequency of 0 allows the minimum level only). The service sends the rate-us threshold
// under "min_xp_rateus", beside "xp_rateus_frequency".
struct Tunable {
    const char* key;
    int GameManagerScript::*field;
    int min;
    int max;
};
constexpr std::array<Tunable, 6> kTunables = {{
    {"daily_challenge_unlock_level", &GameManagerScript::DailyChallengeUnlockLevel, 0, kGalaxyLevel},
    {"online_unlock_level", &GameManagerScript::OnlineUnlockLevel, 0, kGalaxyLevel},
    {"notification_1", &GameManagerScript::Notification_1, 1, 30 * 24 * 60},
    {"notification_2", &GameManagerScript::Notification_2, 1, 30 * 24 * 60},
    {"min_xp_rateus", &GameManagerScript::MinXpToRateUS, 1, kMaxPlayerLevel},
    {"xp_rateus_frequency", &GameManagerScript::RateUsXPFrequency, 0, kMaxPlayerLevel},
}};

}  // namespace

void GameManagerScript::GetRemoteParameters() {
    for (const char* key : {"daily_challenge_unlock_level", "online_unlock_level", "notification_1", "notification_2"})
        RemoteAPI::GetRemoteSettings(RemoteSettingsRequest(key, 5, 1), &GameManagerScript::OnGotRemoteSettings);
}

void GameManagerScript::OnGotRemoteSettings(const std::optional<RemoteSettingsResponse>& response) {
    if (!response || response->StringValues.empty()) return;
    auto entries = ParseRemoteSettingsEntries(response->StringValues);
    for (const std::string& why : entries.refused) engine::Log::warning("remote setting refused: " + why);
    for (const auto& [key, value] : entries.values) engine::Log::info("Dictionary Values are: " + key + "," + value);

    // The answer is outside input: each entry is checked on its own, and a bad one keeps its value.
    for (const Tunable& tunable : kTunables) {
        auto it = entries.values.find(tunable.key);
        if (it == entries.values.end()) continue;
        auto value = ParseRemoteSettingsInt(it->second);
        if (!value) {
            engine::Log::warning(std::string("remote setting refused: ") + tunable.key + " is not a number");
            continue;
        }
        if (*value < tunable.min || *value > tunable.max) {
            engine::Log::warning(std::string("remote setting refused: ") + tunable.key + " " + std::to_string(*value) +
                                 " is outside " + std::to_string(tunable.min) + " to " + std::to_string(tunable.max));
            continue;
        }
        if (Instance) Instance.get()->*tunable.field = *value;
    }
}

}  // namespace quabon
