#include "server/push/push_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using quabon::server::PushStore;

// A client that asks for a new token again and again used to add one entry per call for good.
TEST(PushStore, KeepsAUsersNewestTokensOnly) {
    PushStore store;
    std::string others = store.Register("other", "");
    std::vector<std::string> mine;
    for (std::size_t i = 0; i < PushStore::kMaxTokensPerUser + 3; ++i) mine.push_back(store.Register("me", ""));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(store.UserOf(mine[i]), std::nullopt) << i;
    for (std::size_t i = 3; i < mine.size(); ++i) EXPECT_EQ(store.UserOf(mine[i]), "me") << i;
    EXPECT_EQ(store.UserOf(others), "other");
}

TEST(PushStore, ADeviceRegisteringItsTokenAgainKeepsItAndTheOthers) {
    PushStore store;
    std::string first = store.Register("me", "");
    std::string second = store.Register("me", "");
    for (int start = 0; start < 40; ++start) ASSERT_EQ(store.Register("me", second), second);
    EXPECT_EQ(store.UserOf(first), "me");
    EXPECT_NE(store.Register("other", second), second);  // nobody takes another's token
    store.Forget("me");
    EXPECT_EQ(store.UserOf(first), std::nullopt);
    EXPECT_EQ(store.UserOf(second), std::nullopt);
}

}  // namespace
