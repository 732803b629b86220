#pragma once

namespace quabon {

// The daily levels played in order before the choice turns random.
inline constexpr int kOrderedDailyLevels = 79;

// The daily level that the play button starts for the counter DailyChallengeLevelID: the counter
// itself up to 79, then a fresh uniform draw from 1 to 79 at every call (engine::Random).
int DailyLevelToPlay(int dailyChallengeLevelID);

}  // namespace quabon
