/*
 * Paces frames against absolute deadlines, so a slightly late frame shortens the next sleep
 * instead of delaying all that follow.
 */
#include "engine/frame_pacer.h"

#include <chrono>
#include <thread>

namespace engine {

FramePacer::FramePacer(const Clock& clock, double max_fps, Sleep sleep)
    : clock_(clock), period_(max_fps > 0 ? 1.0 / max_fps : 0), sleep_(std::move(sleep)) {}

void FramePacer::WaitForNextFrame() {
    if (period_ <= 0) return;
    double now = clock_.MonotonicSeconds();
    // At a 0.02 s period, being 0.05 s late restarts from now instead of rushing frames to catch
    // up.
    if (!started_ || now - deadline_ > period_) deadline_ = now;
    started_ = true;
    deadline_ += period_;
    if (deadline_ > now) sleep_(deadline_ - now);
}

void FramePacer::SleepFor(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
