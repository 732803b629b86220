#include "career/career_level_reward_pop_up.h"

namespace quabon {

void CareerLevelRewardPopUp::SetButtons(bool /*status*/) {}

void CareerLevelRewardPopUp::ResetComponentsForAnimation() {}

void CareerLevelRewardPopUp::CollectingPrizes() {}

}  // namespace quabon
