#pragma once

#include <chrono>
#include <mutex>
#include <optional>

namespace platform {

enum class Reachability {
    None,     // no network
    Network,  // reachable over a network (the desktop cannot tell mobile data from a local network)
};

// Internet reachability. On the desktop the check is real: some non-loopback interface is up with
// an address. --offline forces None for every caller; tests force any value. One instance serves
// the whole process, so every caller sees the same answer.
class NetworkStatus {
public:
    static NetworkStatus& shared();

    Reachability reachability();
    bool reachable() { return reachability() != Reachability::None; }

    void set_offline(bool offline);
    bool offline() const;
    // Forces an answer (tests); std::nullopt returns to the real check. --offline still wins.
    void force(std::optional<Reachability> value);

    // The real check, without caching or forcing.
    static Reachability probe_interfaces();

private:
    mutable std::mutex mutex_;
    bool offline_ = false;
    std::optional<Reachability> forced_;
    std::optional<Reachability> cached_;
    std::chrono::steady_clock::time_point cached_at_{};
};

}  // namespace platform
