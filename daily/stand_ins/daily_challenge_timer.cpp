/*
 * Shows the time left until lastTime, worked out afresh from the wall clock at each update, so no
 * error builds up.
 */
#include "daily/stand_ins/daily_challenge_timer.h"

#include <cstdio>

namespace quabon {

void DailyChallengeTimer::Update() {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(lastTime - engine::WallClock::Now()).count();
    if (left <= 0) {
        if (playButton) playButton->SetActive(true);
        gameObject()->SetActive(false);
        return;
    }
    char buffer[32];
    // Hours do not wrap at 24: 90061 seconds gives 25:01:01.
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    if (text) text->SetText(buffer);
}

}  // namespace quabon
