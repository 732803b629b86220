#pragma once

#include <array>
#include <chrono>
#include <string_view>

#include "server/rooms/match_messages.h"

namespace quabon::server {

// What one player may still send the other while it stays in a room: a bucket per kind of match
// message, filled at the kind's rate up to its burst. Starts full at each entry into a room.
class MatchAllowance {
public:
    using Clock = std::chrono::steady_clock;

    void Refill(Clock::time_point now);
    // Takes one message of that kind; false when the player has used up what the kind allows.
    bool Take(std::size_t kind, Clock::time_point now);

private:
    std::array<double, kMatchMessageKinds> left_{};
    std::array<Clock::time_point, kMatchMessageKinds> since_{};
};

}  // namespace quabon::server
