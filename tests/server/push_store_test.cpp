// The push tokens' rules, in memory and in PostgreSQL.
#include "server/push/push_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "server/store_db/pg_store_db.h"
#include "shared_postgres.h"

namespace {

using quabon::server::PushStore;

// Each test here runs twice: with the parameter false the store is built without a database, with
// true it sits on a PgStoreDb. The tests return at once when SetUp left store_ null.
class PushStores : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!GetParam()) {
            store_ = std::make_unique<PushStore>();
            return;
        }
        QUABON_NEED_POSTGRES(postgres);
        // The lambda puts "test " before a payload, so "abc" becomes "test abc". The payload is
        // copied into a string first because a string_view does not join a literal with +.
        store_ = std::make_unique<PushStore>(std::make_unique<quabon::server::PgStoreDb>(postgres->NewDatabase(), 1),
                                             [](std::string_view payload) { return "test " + std::string(payload); });
    }
    std::unique_ptr<PushStore> store_;
};

INSTANTIATE_TEST_SUITE_P(Kept, PushStores, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Postgres" : "InMemory"; });

// A client that asks for a new token again and again used to add one entry per call for good.
TEST_P(PushStores, KeepsAUsersNewestTokensOnly) {
    if (!store_) return;
    PushStore& store = *store_;
    std::string others = store.Register("other", "");
    std::vector<std::string> mine;
    // Three more than the cap: if the cap were 10, 13 tokens are made, 0 to 2 must be gone and 3
    // to 12 must remain. The other user's token is older than all of them, so a cap counted across
    // users would drop it.
    for (std::size_t i = 0; i < PushStore::kMaxTokensPerUser + 3; ++i) mine.push_back(store.Register("me", ""));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(store.UserOf(mine[i]), std::nullopt) << i;
    for (std::size_t i = 3; i < mine.size(); ++i) EXPECT_EQ(store.UserOf(mine[i]), "me") << i;
    EXPECT_EQ(store.UserOf(others), "other");
}

TEST_P(PushStores, ADeviceRegisteringItsTokenAgainKeepsItAndTheOthers) {
    if (!store_) return;
    PushStore& store = *store_;
    std::string first = store.Register("me", "");
    std::string second = store.Register("me", "");
    // Handing in a token the user already holds must return that same token. If each repeat added
    // an entry, they could push out the first token.
    for (int start = 0; start < 40; ++start) ASSERT_EQ(store.Register("me", second), second);
    EXPECT_EQ(store.UserOf(first), "me");
    EXPECT_NE(store.Register("other", second), second);  // nobody takes another's token
    store.Forget("me");
    EXPECT_EQ(store.UserOf(first), std::nullopt);
    EXPECT_EQ(store.UserOf(second), std::nullopt);
}

}  // namespace
