/*
 * Builds a reward row's text form from its milestone index alone.
 */
#include "daily/rewards.h"

namespace quabon {

std::string Rewards::ToString() const { return "Mile Stone: " + std::to_string(MileStoneIndex); }

}  // namespace quabon
