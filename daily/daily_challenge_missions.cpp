/*
 * Reads the built-in daily levels and hands them one by one to the manager, which must exist by
 * then; calling it twice would add every level twice.
 */
#include "daily/daily_challenge_missions.h"

#include "career/built_in_level_file.h"
#include "daily/daily_challenge_manager.h"
#include "engine/log.h"

namespace quabon {

void DailyChallengeMissions::InitilizeDailyChallenge() {
    DailyChallengeManager* manager = DailyChallengeManager::Instance.get();
    if (!manager) {
        engine::Log::error("daily levels not filled: no DailyChallengeManager");
        return;
    }
    for (DailyChallengLevelController& level :
         ReadBuiltInLevels("daily.tsv", kLevelCount, &crossword::ReadDailyCatalogue)) {
        // The strings are moved, since the list that was read isn't used again here.
        manager->PlayDailyChallengeLevel(level.LevelID, std::move(level.LevelCharacters), std::move(level.ExtraWords),
                                         std::move(level.GridWords), level.GridWidth, level.GridLength);
    }
}

}  // namespace quabon
