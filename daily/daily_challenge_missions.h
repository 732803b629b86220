#pragma once

namespace quabon {

// The built-in daily levels.
class DailyChallengeMissions {
public:
    static constexpr int kLevelCount = 83;

    // Appends the daily levels of data/levels/daily.tsv, in file order (id order), to
    // DailyChallengeManager::Instance. Without an instance nothing is filled; a missing or damaged
    // file is logged and whatever could be read is kept.
    static void InitilizeDailyChallenge();
};

}  // namespace quabon
