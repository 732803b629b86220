/*
 * Keeps daily levels and milestone rewards in two tables that are filled by appending and searched
 * from the front. Both lookups return pointers into the tables, or null when nothing matches, so
 * callers must test the result.
 */
#include "daily/daily_challenge_manager.h"

#include "career/level_lookup.h"
#include "crossword/grid_word_list.h"
#include "engine/game_object.h"
#include "engine/first_instance.h"

namespace quabon {

void DailyChallengeManager::PlayDailyChallengeLevel(int levelID, std::string levelCharacters, std::string extraWords,
                                                    std::string gridWords, int gridWidth, int gridLength) {
    DailyChallengLevelController& level = Levels.emplace_back();
    level.LevelID = levelID;
    level.LevelCharacters = std::move(levelCharacters);
    level.ExtraWords = crossword::ToLower(extraWords);
    level.GridWords = std::move(gridWords);
    level.GridWidth = gridWidth;
    level.GridLength = gridLength;
}

void DailyChallengeManager::LoadMileStoneRewards(int mileStoneIndex, int requiredAlines, int coins, int spinner,
                                                 int hint, int pointer, int rocket, int bee) {
    // The values go in by position and are all int, so two swapped arguments would still compile
    // and give wrong rewards.
    MileStoneRewards.push_back(Rewards{mileStoneIndex, requiredAlines, coins, spinner, hint, pointer, rocket, bee});
}

const DailyChallengLevelController* DailyChallengeManager::GetDailyChallengeLevelByID(int levelID) const {
    return FindLevelByID(Levels, levelID);
}

const Rewards* DailyChallengeManager::GetMileStoneReward(int mileStoneIndex) const {
    for (const Rewards& row : MileStoneRewards) {
        if (row.MileStoneIndex == mileStoneIndex) return &row;
    }
    return nullptr;
}

void DailyChallengeManager::Awake() {
    // The first instance keeps the role here, and the table fillers reach the tables through it.
    engine::ClaimFirstInstance(Instance, this);
}

}  // namespace quabon
