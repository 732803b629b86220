/*
 * Fills the manager's milestone table with fixed rows, which the daily popup later reads to learn
 * how many aliens a milestone needs. The manager's Awake must have run first, and a second call
 * would append every row again.
 */
#include "daily/daily_challenge_mile_stones.h"

#include "daily/daily_challenge_manager.h"
#include "engine/log.h"

namespace quabon {

void DailyChallengeMileStones::InitilizeDailyChallengeRewards() {
    DailyChallengeManager* manager = DailyChallengeManager::Instance.get();
    if (!manager) {
        engine::Log::error("milestone rewards not filled: no DailyChallengeManager");
        return;
    }
    // index, aliens required, coins, spins, hints, pointers, rockets, meteor showers
    manager->LoadMileStoneRewards(1, 3, 50, 1, 1, 0, 0, 0);
    // Read by column: milestone 2 needs 10 aliens and gives 300 coins, 1 spin and 2 hints.
    manager->LoadMileStoneRewards(2, 10, 300, 1, 2, 0, 0, 0);
    manager->LoadMileStoneRewards(3, 40, 350, 2, 0, 2, 0, 0);
    manager->LoadMileStoneRewards(4, 100, 400, 2, 1, 2, 0, 0);
    manager->LoadMileStoneRewards(5, 150, 450, 2, 0, 3, 2, 0);
    // From here each milestone needs 90 aliens more than the one before: 150 + 90 = 240, then 330,
    // up to 1230.
    manager->LoadMileStoneRewards(6, 240, 450, 2, 5, 0, 5, 0);
    manager->LoadMileStoneRewards(7, 330, 750, 3, 5, 0, 7, 0);
    manager->LoadMileStoneRewards(8, 420, 1000, 3, 8, 0, 0, 5);
    manager->LoadMileStoneRewards(9, 510, 1350, 3, 10, 0, 0, 5);
    manager->LoadMileStoneRewards(10, 600, 1800, 4, 5, 0, 5, 5);
    manager->LoadMileStoneRewards(11, 690, 2000, 4, 8, 0, 5, 5);
    manager->LoadMileStoneRewards(12, 780, 2350, 4, 8, 8, 0, 5);
    manager->LoadMileStoneRewards(13, 870, 2750, 4, 10, 8, 0, 8);
    manager->LoadMileStoneRewards(14, 960, 3000, 5, 10, 10, 0, 8);
    manager->LoadMileStoneRewards(15, 1050, 3500, 5, 20, 10, 5, 10);
    manager->LoadMileStoneRewards(16, 1140, 3700, 6, 25, 10, 10, 10);
    manager->LoadMileStoneRewards(17, 1230, 4000, 6, 30, 12, 12, 12);
}

}  // namespace quabon
