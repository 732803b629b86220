/*
 * Checks which answer wins when a network status is both forced and set offline, first on a local
 * object and then on the process-wide shared one.
 */
#include <gtest/gtest.h>

#include "platform/device/network_status.h"

namespace platform {
namespace {

TEST(NetworkStatusTest, OfflineWinsOverEverything) {
    NetworkStatus status;
    status.force(Reachability::Network);
    EXPECT_TRUE(status.reachable());
    status.set_offline(true);
    EXPECT_EQ(status.reachability(), Reachability::None);
    // Taking the forced answer away must not lift the offline switch, which is held apart from it.
    status.force(std::nullopt);
    EXPECT_EQ(status.reachability(), Reachability::None);
    status.set_offline(false);
    status.force(Reachability::None);
    EXPECT_FALSE(status.reachable());
}

TEST(NetworkStatusTest, TheSharedInstanceAnswersEveryCallerAlike) {
    NetworkStatus::shared().set_offline(true);
    EXPECT_EQ(NetworkStatus::shared().reachability(), Reachability::None);
    // The shared instance outlives this test, so offline is switched off again before the real
    // interfaces are compared.
    NetworkStatus::shared().set_offline(false);
    // The real check agrees with itself once the cache is bypassed.
    EXPECT_EQ(NetworkStatus::shared().reachability(), NetworkStatus::probe_interfaces());
}

}  // namespace
}  // namespace platform
