/*
 * Counts the daily lock down once a frame, taking the remaining span anew from the wall clock
 * instead of subtracting frame times, so pauses and slow frames cost no accuracy; running out
 * swaps this object for the play object.
 */
#include "daily/daily_challenge_timer.h"

#include <cstdio>

#include "app/game_manager_script.h"
#include "daily/daily_lock.h"

namespace quabon {

using namespace std::chrono;

void DailyChallengeTimer::OnEnable() {
    currentTime = engine::WallClock::UtcNow();
    difference = duration_cast<milliseconds>(last_time_ - currentTime);
}

void DailyChallengeTimer::Format(long long seconds, char* out, std::size_t size) {
    // Whole days are dropped, so 3725 seconds give "01:02:05" and 90000 give "01:00:00".
    seconds %= 24 * 3600;
    std::snprintf(out, size, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void DailyChallengeTimer::Update() {
    currentTime = engine::WallClock::UtcNow();
    difference = duration_cast<milliseconds>(last_time_ - currentTime);
    if (difference > kDailyLockSpan) {
        // The device clock went back: the lock is held at one day from now and kept that way.
        if (auto gm = GameManagerScript::Instance) {
            if (auto end = PlayerDailyLockEnd(*gm, currentTime)) last_time_ = *end;
        } else {
            last_time_ = currentTime + kDailyLockSpan;
        }
        difference = duration_cast<milliseconds>(last_time_ - currentTime);
    }
    // The cast cuts toward zero, so with 999 ms to go the countdown already counts as run out.
    const long long left = duration_cast<seconds>(difference).count();
    if (left <= 0) {
        if (playButton) playButton->SetActive(true);
        gameObject()->SetActive(false);
        return;
    }
    if (left == shown_seconds_ || !timeText) return;
    shown_seconds_ = left;
    char text[16];
    Format(left, text, sizeof text);
    timeText->SetText(text);
}

}  // namespace quabon
