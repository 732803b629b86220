#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work finished on other threads (HTTP, sockets, services) hands its continuation here; the frame
// loop drains the queue once per frame on the main thread. Posting is thread-safe; a continuation
// posted while the queue drains runs in the next frame, never inside the call that posted it.
class MainThreadQueue {
public:
    static MainThreadQueue& instance();

    void post(std::function<void()> fn);

    // Runs every continuation posted before this call. Returns how many ran.
    std::size_t drain();

    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

}  // namespace engine
