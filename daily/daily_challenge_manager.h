#pragma once

#include <deque>
#include <string>

#include "crossword/level_record.h"
#include "daily/rewards.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace quabon {

using crossword::DailyChallengLevelController;

// Holder of the daily level table and the milestone reward rows, on the game manager's object.
class DailyChallengeManager : public engine::Behaviour {
public:
    // The first live instance; one whose object has been destroyed reads as null.
    static inline engine::Ref<DailyChallengeManager> Instance;

    // In the order added. Deques, so records handed out by reference stay put.
    std::deque<DailyChallengLevelController> Levels;
    std::deque<Rewards> MileStoneRewards;

    // Appends one daily level with its extra words lower-cased; nothing is checked or parsed.
    void PlayDailyChallengeLevel(int levelID, std::string levelCharacters, std::string extraWords,
                                 std::string gridWords, int gridWidth, int gridLength);
    void LoadMileStoneRewards(int mileStoneIndex, int requiredAlines, int coins, int spinner, int hint, int pointer,
                              int rocket, int bee);

    // The first level with that id, or null.
    const DailyChallengLevelController* GetDailyChallengeLevelByID(int levelID) const;
    // The first reward row of that milestone, or null.
    const Rewards* GetMileStoneReward(int mileStoneIndex) const;

    void Awake() override;
};

}  // namespace quabon
