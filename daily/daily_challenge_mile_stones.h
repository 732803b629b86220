#pragma once

namespace quabon {

// The built-in milestone reward table.
class DailyChallengeMileStones {
public:
    static constexpr int kMileStoneCount = 17;

    // Appends the 17 reward rows, milestones 1 to 17 in order, to DailyChallengeManager::Instance.
    // Without an instance nothing is filled.
    static void InitilizeDailyChallengeRewards();
};

}  // namespace quabon
