#pragma once

#include <optional>
#include <string>

#include "engine/clock.h"

namespace quabon {

class GameManagerScript;

// The one-day lock of the daily level, kept in GameManagerScript::LastTime as packed date text of a
// moment in UTC, so that neither a change of the device's time zone nor a device in another zone
// moves the end.
inline constexpr std::chrono::hours kDailyLockSpan{24};

// The lock that starts at `utc_now`, as the profile stores it.
std::string DailyLockFrom(engine::Clock::WallTime utc_now);

// When (in UTC) the daily level opens again, or none when it is open (no lock, a text that is not a
// whole number, or a moment already reached). A lock never ends later than one day after `utc_now`:
// a device clock turned back would otherwise keep the level shut for as long as it was turned back.
std::optional<engine::Clock::WallTime> DailyLockEnd(const std::string& last_time, engine::Clock::WallTime utc_now);

// DailyLockEnd on the player's lock; a lock found too far ahead is pulled back to one day from now
// and saved, so the countdown then runs down instead of standing still.
std::optional<engine::Clock::WallTime> PlayerDailyLockEnd(GameManagerScript& game, engine::Clock::WallTime utc_now);

}  // namespace quabon
