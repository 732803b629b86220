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
// career levels, reminders come 1 minute to 30 days after leaving, the rate-us gate counts experience
// levels (a frequency of 0 allows the minimum level only). The service sends the rate-us threshold
// under "min_xp_rateus", beside "xp_rateus_frequency".
struct Tunable {
    const char* key;
    int GameManagerScript::*field;
    int min;
    int max;
};
constexpr std::array<Tunable, 6> kTunables = {{
    {"daily_challenge_unlock_level", &GameManagerScript::DailyChallengeUnlockLevel, 1, kGalaxyLevel},
    {"online_unlock_level", &GameManagerScript::OnlineUnlockLevel, 1, kGalaxyLevel},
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
    auto values = ParseRemoteSettingsEntries(response->StringValues);
    if (!values) {
        engine::Log::warning("remote settings answer ignored: an entry without \"|\" or a key twice");
        return;
    }
    for (const auto& [key, value] : *values) engine::Log::info("Dictionary Values are: " + key + "," + value);

    // The answer is outside input: it takes effect whole or not at all.
    std::array<std::optional<int>, kTunables.size()> parsed;
    for (std::size_t i = 0; i < kTunables.size(); ++i) {
        const Tunable& tunable = kTunables[i];
        auto it = values->find(tunable.key);
        if (it == values->end()) continue;
        parsed[i] = ParseRemoteSettingsInt(it->second);
        if (!parsed[i]) {
            engine::Log::warning(std::string("remote settings answer ignored: ") + tunable.key + " is not a number");
            return;
        }
        if (*parsed[i] < tunable.min || *parsed[i] > tunable.max) {
            engine::Log::warning(std::string("remote settings answer ignored: ") + tunable.key + " " +
                                 std::to_string(*parsed[i]) + " is outside " + std::to_string(tunable.min) + " to " +
                                 std::to_string(tunable.max));
            return;
        }
    }
    if (!Instance) return;
    for (std::size_t i = 0; i < kTunables.size(); ++i)
        if (parsed[i]) Instance.get()->*kTunables[i].field = *parsed[i];
}

}  // namespace quabon
