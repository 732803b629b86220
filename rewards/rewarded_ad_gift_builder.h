#pragma once

#include "engine/transform.h"
#include "rewards/rewarded_ad_gift.h"

namespace quabon {

// The rewarded-ad popup's objects under `parent`: its four case panels, the reward badges and the
// spin and card animations, hidden.
engine::Ref<RewardedADGift> BuildRewardedAdPopup(engine::Transform& parent, RewardedADGift::RewardType type);

}  // namespace quabon
