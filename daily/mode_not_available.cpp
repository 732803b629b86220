/*
 * Builds the locked page's message from two localized parts and the level that opens the page,
 * each time the overlay is enabled. Any mode but daily or online, or a missing game manager, gives
 * an empty text.
 */
#include "daily/mode_not_available.h"

#include <string>

#include "app/app_language.h"
#include "app/game_manager_script.h"

namespace quabon {

void ModeNotAvailable::OnEnable() {
    if (!MessageText) return;
    auto* game = GameManagerScript::Instance.get();
    const bool daily = mode == GameMode::DailyChallenge;
    if (!game || (!daily && mode != GameMode::Online)) return MessageText->SetText("");
    const std::string first =
        DisplayShaping(daily ? StringExtensions::Localize("DailyNotMessage1") : StringExtensions::Localize("CompetitiveNotMessage1"));
    const std::string second =
        DisplayShaping(daily ? StringExtensions::Localize("DailyNotMessage2") : StringExtensions::Localize("CompetitiveNotMessage2"));
    // The page opens one level after its unlock setting: the player must reach that level.
    const int opens_at = (daily ? game->DailyChallengeUnlockLevel : game->OnlineUnlockLevel) + 1;
    const std::string number = DisplayShaping(std::to_string(opens_at));
    // With an unlock setting of 4 the number is 5: Arabic puts it after both parts, other
    // languages between them.
    MessageText->SetText(game->AppLang() == "ar" ? first + " " + second + " " + number : first + " " + number + " " + second);
}

}  // namespace quabon
