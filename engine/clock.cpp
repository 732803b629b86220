/*
 * Supplies the engine's time from the system or, in TestClock, from values moved by hand.
 * WallClock forwards to the current engine's clock, so its callers follow whichever clock that
 * engine has.
 */
#include "engine/clock.h"

#include <ctime>

#include "engine/engine.h"

namespace engine {

double SystemClock::MonotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Clock::WallTime SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

std::chrono::seconds SystemClock::UtcOffset() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC, with daylight saving included: two hours ahead gives 7200.
    return std::chrono::seconds(local.tm_gmtoff);
}

void TestClock::Advance(double seconds) {
    // Both test times move together, and never backwards through this call.
    if (seconds <= 0) return;
    monotonic_ += seconds;
    utc_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

Clock::WallTime TestClock::DefaultStart() {
    using namespace std::chrono;
    return sys_days{year{2024} / January / 1};
}

Clock::WallTime WallClock::UtcNow() { return Engine::Current().clock().UtcNow(); }

Clock::WallTime WallClock::Now() { return Engine::Current().clock().LocalNow(); }

std::chrono::seconds WallClock::UtcOffset() { return Engine::Current().clock().UtcOffset(); }

}  // namespace engine
