/*
 * Tells callers whether a network is reachable, by looking for a running non-loopback interface
 * with an IP address. An answer is settled in order: the offline switch, then a forced value, then
 * a cached probe. The instance methods share one mutex, so settings and cache can be used from
 * several threads.
 */
#include "platform/device/network_status.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace platform {
namespace {

// Game code asks every frame; the interfaces are read at most this often.
constexpr auto cache_time = std::chrono::seconds(1);

}  // namespace

NetworkStatus& NetworkStatus::shared() {
    static NetworkStatus status;
    return status;
}

Reachability NetworkStatus::probe_interfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::None;
    Reachability result = Reachability::None;
    // One match is enough. Entries without an address are skipped first, since the family is read
    // through that pointer.
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr) continue;
        int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = it->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            result = Reachability::Network;
            break;
        }
    }
    freeifaddrs(list);
    return result;
}

Reachability NetworkStatus::reachability() {
    std::lock_guard lock(mutex_);
    if (offline_) return Reachability::None;
    if (forced_) return *forced_;
    auto now = std::chrono::steady_clock::now();
    // A probe made 0.4 seconds ago is reused; one made 1.5 seconds ago is repeated. The steady
    // clock keeps this independent of changes to the wall clock.
    if (!cached_ || now - cached_at_ > cache_time) {
        cached_ = probe_interfaces();
        cached_at_ = now;
    }
    return *cached_;
}

void NetworkStatus::set_offline(bool offline) {
    std::lock_guard lock(mutex_);
    offline_ = offline;
}

bool NetworkStatus::offline() const {
    std::lock_guard lock(mutex_);
    return offline_;
}

void NetworkStatus::force(std::optional<Reachability> value) {
    std::lock_guard lock(mutex_);
    forced_ = value;
}

}  // namespace platform
