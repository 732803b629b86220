/*
 * Converts between the stored lock text and the moment the lock ends; DailyLockEnd only reads,
 * while PlayerDailyLockEnd may also write to the profile.
 */
#include "daily/daily_lock.h"

#include "app/date_time_ticks.h"
#include "app/game_manager_script.h"

namespace quabon {

std::string DailyLockFrom(engine::Clock::WallTime utc_now) { return UtcTimeToBinaryText(utc_now + kDailyLockSpan); }

std::optional<engine::Clock::WallTime> DailyLockEnd(const std::string& last_time, engine::Clock::WallTime utc_now) {
    if (last_time.empty()) return std::nullopt;
    auto end = UtcTimeFromBinaryText(last_time, engine::WallClock::UtcOffset());
    if (!end || *end - utc_now <= std::chrono::seconds(0)) return std::nullopt;
    if (*end > utc_now + kDailyLockSpan) return utc_now + kDailyLockSpan;
    return end;
}

std::optional<engine::Clock::WallTime> PlayerDailyLockEnd(GameManagerScript& game, engine::Clock::WallTime utc_now) {
    auto end = DailyLockEnd(game.LastTime, utc_now);
    if (!end) return end;
    auto stored = UtcTimeFromBinaryText(game.LastTime, engine::WallClock::UtcOffset());
    // DailyLockEnd alters only an end beyond one day, so a difference means it was capped: 30
    // hours ahead comes back as 24 and is saved.
    if (stored && *stored != *end) {
        game.LastTime = UtcTimeToBinaryText(*end);
        game.SaveDataLocally();
    }
    return end;
}

}  // namespace quabon
