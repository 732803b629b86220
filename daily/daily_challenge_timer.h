#pragma once

#include <chrono>

#include "engine/clock.h"
#include "engine/core.h"
#include "engine/ui/text.h"

namespace quabon {

// The countdown to the end of the daily lock, as "HH:mm:ss" (whole days left out). Once it has run
// out it shows its play object and hides itself. Its owner sets lastTime (a moment in UTC) before
// showing it.
class DailyChallengeTimer : public engine::Behaviour {
public:
    engine::Ref<ui::Text> timeText;
    engine::Ref<engine::GameObject> playButton;
    engine::Clock::WallTime currentTime{};
    std::chrono::milliseconds difference{0};

    engine::Clock::WallTime lastTime() const { return last_time_; }
    void setLastTime(engine::Clock::WallTime at) {
        last_time_ = at;
        shown_seconds_ = -1;
    }

    void OnEnable() override;
    void Update() override;

    // The span as the countdown shows it, written into `out` (at least 9 characters).
    static void Format(long long seconds, char* out, std::size_t size);

private:
    engine::Clock::WallTime last_time_{};
    long long shown_seconds_ = -1;  // the text is rewritten only when the second changes
};

}  // namespace quabon
