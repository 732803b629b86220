#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/clock.h"

namespace quabon {

// A moment as the profile stores it (the daily lock, "LastTimeForDailyChallenge"): the decimal text
// of a 64-bit value holding ticks of 100 ns since 0001-01-01 00:00, with the time kind in the top two
// bits (0 unspecified, 1 UTC, 2 local). Local and unspecified ticks count local wall time.
std::string LocalTimeToBinaryText(engine::Clock::WallTime local);
// The local wall time the text names, or none when it is not a whole number. A UTC value is moved
// by `utc_offset`.
std::optional<engine::Clock::WallTime> LocalTimeFromBinaryText(const std::string& text,
                                                               std::chrono::seconds utc_offset);

// A countdown as the clocks show it: minutes and seconds of the hour, two digits each, the seconds
// cut down ("02:59" for 179.9 s).
std::string ClockText(std::chrono::milliseconds left);

}  // namespace quabon
