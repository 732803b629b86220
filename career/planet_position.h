#pragma once

#include "career/career_level_reward_pop_up.h"
#include "crossword/level_record.h"

namespace quabon {

// Where a career level stands on its planet. The end rules win over the tenth rule: 240, 360, 635,
// 835 and 1035 are ends although they also count as tenth levels.

inline constexpr int kGalaxyLevel = 1035;

// The last level of one of planets 1 to 7.
bool IsPlanetLevel(int levelID);

// The 10th, 20th, 30th ... level counted within planet classID; a classID outside 2 to 8 counts
// as the first planet.
bool IsTenLevel(int levelID, int classID);

CareerLevelRewardPopUp::PopUpType PlanetPosition(int levelID, int classID);
CareerLevelRewardPopUp::PopUpType PlanetPosition(const crossword::CareerLevelController& level);

// The Popup_Index of a first win of a level of that kind.
int FirstWinPopupIndex(CareerLevelRewardPopUp::PopUpType type);

}  // namespace quabon
