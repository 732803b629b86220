/*
 * Copies the built-in online levels from their file into the live level manager; nothing is
 * cleared first, so a second call would append them all again.
 */
#include "online/online_missions.h"

#include "career/built_in_level_file.h"
#include "engine/log.h"
#include "online/online_levels_manager.h"

namespace quabon {

void OnlineMissions::InitilizeOnline() {
    OnlineLevelsManager* manager = OnlineLevelsManager::Instance.get();
    if (!manager) {
        engine::Log::error("online levels not filled: no OnlineLevelsManager");
        return;
    }
    // The strings are moved out, since the list read dies with this loop.
    for (OnlineLevelController& level : ReadBuiltInLevels("online.tsv", kLevelCount, &crossword::ReadOnlineCatalogue)) {
        manager->PlayOnlineLevel(level.LevelID, std::move(level.LevelCharacters), std::move(level.GridWords),
                                 level.GridWidth, level.GridLength);
    }
}

}  // namespace quabon
