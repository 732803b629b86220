/*
 * Keeps the career catalogue as an append-only table that PlayCareerLevel fills and
 * GetCareerLevelByID searches, reached through the instance claimed in Awake.
 */
#include "career/career_levels_manager.h"

#include "career/level_lookup.h"
#include "crossword/grid_word_list.h"
#include "engine/game_object.h"
#include "engine/first_instance.h"

namespace quabon {

void CareerLevelsManager::PlayCareerLevel(int levelID, int classId, std::string levelCharacters, std::string extraWords,
                                          std::string bonusWord, std::string gridWords, int gridWidth, int gridLength) {
    // Ids are not checked for duplicates or order: of two records with the same id, the lookup
    // finds the earlier one.
    CareerLevelController& level = Levels.emplace_back();
    level.LevelID = levelID;
    level.ClassID = classId;
    level.LevelCharacters = std::move(levelCharacters);
    level.ExtraWords = crossword::ToLower(extraWords);
    level.BonusWord = std::move(bonusWord);
    level.GridWords = std::move(gridWords);
    level.GridWidth = gridWidth;
    level.GridLength = gridLength;
}

const CareerLevelController* CareerLevelsManager::GetCareerLevelByID(int levelID) const {
    return FindLevelByID(Levels, levelID);
}

void CareerLevelsManager::Awake() {
    engine::ClaimFirstInstance(Instance, this);
}

}  // namespace quabon
