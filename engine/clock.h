#pragma once

#include <chrono>

namespace engine {

// Every time the engine and the game read comes from here: the monotonic clock that drives frames
// and real-time waits, and the wall clock (UTC plus the local offset) that day locks and match timers
// use. Tests use TestClock, which moves only when told.
class Clock {
public:
    using WallTime = std::chrono::system_clock::time_point;

    virtual ~Clock() = default;
    // Seconds since an arbitrary start; never goes back.
    virtual double MonotonicSeconds() const = 0;
    virtual WallTime UtcNow() const = 0;
    // Local time = UTC + this offset.
    virtual std::chrono::seconds UtcOffset() const = 0;
    WallTime LocalNow() const { return UtcNow() + UtcOffset(); }
};

class SystemClock final : public Clock {
public:
    double MonotonicSeconds() const override;
    WallTime UtcNow() const override;
    std::chrono::seconds UtcOffset() const override;
};

class TestClock final : public Clock {
public:
    // Starts at monotonic 0 and at the given UTC instant (default 2024-01-01 00:00:00 UTC).
    explicit TestClock(WallTime utc_start = DefaultStart(), std::chrono::seconds utc_offset = {})
        : utc_(utc_start), offset_(utc_offset) {}

    // Moves the monotonic clock and the wall clock forward together.
    void Advance(double seconds);
    void SetUtcNow(WallTime utc) { utc_ = utc; }
    void SetUtcOffset(std::chrono::seconds offset) { offset_ = offset; }

    double MonotonicSeconds() const override { return monotonic_; }
    WallTime UtcNow() const override { return utc_; }
    std::chrono::seconds UtcOffset() const override { return offset_; }

    static WallTime DefaultStart();

private:
    double monotonic_ = 0;
    WallTime utc_;
    std::chrono::seconds offset_;
};

// The wall clock of the running engine.
class WallClock {
public:
    static Clock::WallTime UtcNow();
    static Clock::WallTime Now();  // local
    static std::chrono::seconds UtcOffset();
};

}  // namespace engine
