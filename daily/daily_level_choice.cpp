#include "daily/daily_level_choice.h"

#include "engine/math/random.h"

namespace quabon {

int DailyLevelToPlay(int dailyChallengeLevelID) {
    if (dailyChallengeLevelID <= kOrderedDailyLevels) return dailyChallengeLevelID;
    // Ids start at 1: a draw that could give 0 would start a level that does not exist.
    return engine::Random::Range(1, kOrderedDailyLevels + 1);
}

}  // namespace quabon
