/*
 * Reads the built-in career levels and hands them one by one to the career levels manager, which
 * must be awake by then.
 */
#include "career/career_missions.h"

#include "career/built_in_level_file.h"
#include "career/career_levels_manager.h"
#include "engine/log.h"

namespace quabon {

void CareerMissions::InitilizeCareer() {
    CareerLevelsManager* manager = CareerLevelsManager::Instance.get();
    if (!manager) {
        engine::Log::error("career levels not filled: no CareerLevelsManager");
        return;
    }
    // The records are temporary, so their strings are moved out. Nothing clears the table first: a
    // second call would append each level again.
    for (CareerLevelController& level : ReadBuiltInLevels("career.tsv", kLevelCount, &crossword::ReadCareerCatalogue)) {
        manager->PlayCareerLevel(level.LevelID, level.ClassID, std::move(level.LevelCharacters),
                                 std::move(level.ExtraWords), std::move(level.BonusWord), std::move(level.GridWords),
                                 level.GridWidth, level.GridLength);
    }
}

}  // namespace quabon
