#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/clock.h"

namespace quabon {

// A moment as the profile stores it (the daily lock, "LastTimeForDailyChallenge"): the decimal text
// of a 64-bit value holding the moment in UTC, as ticks of 100 ns since 0001-01-01 00:00, with the
// time kind in the top two bits (0 unspecified, 1 UTC, 2 local). A local moment is written as its UTC
// ticks with the local kind, so the value names one real moment in every time zone.
std::string UtcTimeToBinaryText(engine::Clock::WallTime utc);
// The moment (in UTC) the text names, or none when it is not a whole number. Only an unspecified
// value counts wall time of the device's zone, `utc_offset` ahead of UTC.
std::optional<engine::Clock::WallTime> UtcTimeFromBinaryText(const std::string& text, std::chrono::seconds utc_offset);
// A value of the older form, whose ticks counted local wall time under any kind, rewritten as the
// moment it named in a zone `utc_offset` ahead of UTC; none when it is not a whole number.
std::optional<std::string> LocalWallTextAsUtc(const std::string& text, std::chrono::seconds utc_offset);

// A countdown as the clocks show it: minutes and seconds of the hour, two digits each, the seconds
// cut down ("02:59" for 179.9 s).
std::string ClockText(std::chrono::milliseconds left);

}  // namespace quabon
