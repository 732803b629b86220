#pragma once

#include "engine/log.h"

namespace quabon {

class SpinnerInGame;

// Smallest form of the prize wheel's play (trays, shuffle, pick, prizes) until the main-page wheel
// lands. A shuffle spends nothing, so a spin card is never taken without a prize.
struct PrizeWheelPlayStandIn {
    static void Shuffle(SpinnerInGame& /*wheel*/) { engine::Log::info("prize wheel: the shuffle is not built yet"); }
};

}  // namespace quabon
