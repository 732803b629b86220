/*
 * Keeps a token bucket per message kind, topped up from the time elapsed at each Take, so no timer
 * is needed.
 */
#include "server/rooms/match_allowance.h"

#include <algorithm>

namespace quabon::server {

void MatchAllowance::Refill(Clock::time_point now) {
    for (std::size_t kind = 0; kind < kMatchMessageKinds; ++kind) {
        left_[kind] = MatchMessageLimit(kind).burst;
        since_[kind] = now;
    }
}

bool MatchAllowance::Take(std::size_t kind, Clock::time_point now) {
    MatchLimit limit = MatchMessageLimit(kind);
    double seconds = std::chrono::duration<double>(now - since_[kind]).count();
    // With burst 6 and 0.2 per second, an empty bucket holds 1 after 5 seconds.
    left_[kind] = std::min(limit.burst, left_[kind] + std::max(0.0, seconds) * limit.per_second);
    since_[kind] = now;
    if (left_[kind] < 1) return false;
    left_[kind] -= 1;
    return true;
}

}  // namespace quabon::server
