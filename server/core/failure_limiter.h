#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace quabon::server {

// Counts failed attempts per key (a name, an address) over a fixed window: past `max_failures` in
// one window the key is blocked until the window ends, whatever it tries. Safe from any thread.
class FailureLimiter {
public:
    using Clock = std::chrono::steady_clock;
    FailureLimiter(std::size_t max_failures, Clock::duration window) : max_failures_(max_failures), window_(window) {}

    bool Blocked(std::string_view key) {
        std::lock_guard lock(mutex_);
        auto it = failures_.find(key);
        if (it == failures_.end()) return false;
        if (Clock::now() - it->second.since >= window_) {
            failures_.erase(it);
            return false;
        }
        return it->second.count >= max_failures_;
    }

    void Failed(std::string_view key) {
        std::lock_guard lock(mutex_);
        auto now = Clock::now();
        if (failures_.size() > kMaxKeys) Prune(now);
        auto [it, added] = failures_.try_emplace(std::string(key), Entry{0, now});
        if (now - it->second.since >= window_) it->second = Entry{0, now};
        ++it->second.count;
    }

private:
    static constexpr std::size_t kMaxKeys = 100000;
    struct Entry {
        std::size_t count;
        Clock::time_point since;
    };
    // Keeps the table small: windows that ended are forgotten.
    void Prune(Clock::time_point now) {
        std::erase_if(failures_, [&](const auto& entry) { return now - entry.second.since >= window_; });
    }

    std::size_t max_failures_;
    Clock::duration window_;
    std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> failures_;
};

}  // namespace quabon::server
