#pragma once

#include <string>

namespace quabon {

// One row of the milestone reward table: what milestone MileStoneIndex needs and pays.
struct Rewards {
    int MileStoneIndex = 0;
    int AlinesRequired = 0;  // aliens for this milestone alone, on top of the previous one's surplus
    int Coins = 0;
    int Spinner = 0;  // prize-wheel spins
    int Hint = 0;
    int Pointer = 0;
    int Rocket = 0;
    int Bee = 0;  // meteor-shower charges

    std::string ToString() const;
    bool operator==(const Rewards&) const = default;
};

}  // namespace quabon
