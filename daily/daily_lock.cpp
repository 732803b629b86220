#include "daily/daily_lock.h"

#include "app/date_time_ticks.h"
#include "app/game_manager_script.h"

namespace quabon {

std::string DailyLockFrom(engine::Clock::WallTime local_now) { return LocalTimeToBinaryText(local_now + kDailyLockSpan); }

std::optional<engine::Clock::WallTime> DailyLockEnd(const std::string& last_time, engine::Clock::WallTime local_now) {
    if (last_time.empty()) return std::nullopt;
    auto end = LocalTimeFromBinaryText(last_time, engine::WallClock::UtcOffset());
    if (!end || *end - local_now <= std::chrono::seconds(0)) return std::nullopt;
    if (*end > local_now + kDailyLockSpan) return local_now + kDailyLockSpan;
    return end;
}

std::optional<engine::Clock::WallTime> PlayerDailyLockEnd(GameManagerScript& game, engine::Clock::WallTime local_now) {
    auto end = DailyLockEnd(game.LastTime, local_now);
    if (!end) return end;
    auto stored = LocalTimeFromBinaryText(game.LastTime, engine::WallClock::UtcOffset());
    if (stored && *stored != *end) {
        game.LastTime = LocalTimeToBinaryText(*end);
        game.SaveDataLocally();
    }
    return end;
}

}  // namespace quabon
