// The remote settings that may override the built-in tunable values.
#include <array>
#include <utility>

#include "app/game_manager_script.h"
#include "app/remote_api.h"
#include "app/remote_settings_entries.h"
#include "engine/log.h"

namespace quabon {

namespace {

// The settings keys and the fields they tune. The service sends the rate-us threshold under
// "min_xp_rateus", beside "xp_rateus_frequency".
constexpr std::array<std::pair<const char*, int GameManagerScript::*>, 6> kTunables = {{
    {"daily_challenge_unlock_level", &GameManagerScript::DailyChallengeUnlockLevel},
    {"online_unlock_level", &GameManagerScript::OnlineUnlockLevel},
    {"notification_1", &GameManagerScript::Notification_1},
    {"notification_2", &GameManagerScript::Notification_2},
    {"min_xp_rateus", &GameManagerScript::MinXpToRateUS},
    {"xp_rateus_frequency", &GameManagerScript::RateUsXPFrequency},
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
        auto it = values->find(kTunables[i].first);
        if (it == values->end()) continue;
        parsed[i] = ParseRemoteSettingsInt(it->second);
        if (!parsed[i]) {
            engine::Log::warning(std::string("remote settings answer ignored: ") + kTunables[i].first + " is not a number");
            return;
        }
    }
    if (!Instance) return;
    for (std::size_t i = 0; i < kTunables.size(); ++i)
        if (parsed[i]) Instance.get()->*kTunables[i].second = *parsed[i];
}

}  // namespace quabon
