// How long the server's sign-in tokens live, on the stores themselves with a clock of the test's own.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "server/auth/auth_store.h"
#include "server/social_network/social_store.h"

namespace {

using quabon::server::AuthStore;
using quabon::server::SocialStore;
using namespace std::chrono_literals;

struct TestClock {
    AuthStore::Clock::time_point now = AuthStore::Clock::time_point(std::chrono::seconds(1'800'000'000));
    std::function<AuthStore::Clock::time_point()> Reader() {
        return [this] { return now; };
    }
};

std::int64_t Rows(const std::filesystem::path& file, const char* table) {
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &count, nullptr);
    sqlite3_step(count);
    std::int64_t rows = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

TEST(CloudTokens, ExpireUnlessRenewedAndGoFromTheFileAtTheNextStart) {
    TempDir dir;
    TestClock clock;
    const auto file = dir.path() / AuthStore::kFileName;
    std::string renewed_token, idle_token;
    {
        AuthStore store(file, clock.Reader());
        auto renewed = store.CreateAnonymous(), idle = store.CreateAnonymous();
        renewed_token = renewed.token;
        idle_token = idle.token;
        clock.now += AuthStore::kTokenLife - 24h;
        auto expires = store.Renew(renewed.token);
        ASSERT_TRUE(expires);
        EXPECT_EQ(*expires, clock.now + AuthStore::kTokenLife);
        EXPECT_EQ(store.Authenticate(idle.token), idle.uid) << "still within its life";
        clock.now += 48h;
        EXPECT_EQ(store.Authenticate(idle.token), std::nullopt) << "past its life";
        EXPECT_EQ(store.Renew(idle.token), std::nullopt) << "an expired token cannot be renewed";
        EXPECT_EQ(store.Authenticate(renewed.token), renewed.uid);
    }
    EXPECT_EQ(Rows(file, "tokens"), 2);
    AuthStore again(file, clock.Reader());
    EXPECT_EQ(Rows(file, "tokens"), 1) << "the expired token's row is removed";
    EXPECT_TRUE(again.Authenticate(renewed_token)) << "a returning player stays signed in across restarts";
    EXPECT_FALSE(again.Authenticate(idle_token));
}

TEST(CloudTokens, ASignOutEndsOnlyThatTokenAndManySignInsKeepTheNewestOnly) {
    TempDir dir;
    TestClock clock;
    AuthStore store(dir.path() / AuthStore::kFileName, clock.Reader());
    std::vector<std::string> tokens;
    for (std::size_t k = 0; k < AuthStore::kMaxTokensPerAccount + 5; ++k) {
        tokens.push_back(store.SignInWith("facebook", "fb-1").token);
        clock.now += 1s;
    }
    for (std::size_t k = 0; k < tokens.size(); ++k)
        EXPECT_EQ(store.Authenticate(tokens[k]).has_value(), k >= 5) << "sign-in " << k;
    EXPECT_EQ(Rows(dir.path() / AuthStore::kFileName, "tokens"), static_cast<std::int64_t>(AuthStore::kMaxTokensPerAccount));
    EXPECT_TRUE(store.Revoke(tokens.back()));
    EXPECT_FALSE(store.Authenticate(tokens.back()));
    EXPECT_FALSE(store.Revoke(tokens.back())) << "a token ends once";
    EXPECT_TRUE(store.Authenticate(tokens[tokens.size() - 2])) << "the account's other devices stay signed in";
}

TEST(SocialTokens, LiveWhileUsedEndAtLogOutAndManyLogInsKeepTheNewestOnly) {
    TempDir dir;
    TestClock clock;
    const auto file = dir.path() / SocialStore::kFileName;
    SocialStore store(file, clock.Reader());
    ASSERT_TRUE(store.AddUser("ann", "secret-1"));
    auto used = store.LogIn("ann", "secret-1"), idle = store.LogIn("ann", "secret-1");
    ASSERT_TRUE(used && idle);
    clock.now += SocialStore::kTokenLife - 24h;
    EXPECT_TRUE(store.AccountOfToken(*used));
    clock.now += 48h;
    EXPECT_TRUE(store.AccountOfToken(*used)) << "a token in use lives on";
    EXPECT_FALSE(store.AccountOfToken(*idle)) << "an unused one expires";
    store.LogOut(*used);
    EXPECT_FALSE(store.AccountOfToken(*used));
    std::vector<std::string> tokens;
    for (std::size_t k = 0; k < SocialStore::kMaxTokensPerAccount + 5; ++k) {
        tokens.push_back(*store.LogIn("ann", "secret-1"));
        clock.now += 1s;
    }
    for (std::size_t k = 0; k < tokens.size(); ++k) EXPECT_EQ(store.AccountOfToken(tokens[k]).has_value(), k >= 5) << "log-in " << k;
    EXPECT_EQ(Rows(file, "tokens"), static_cast<std::int64_t>(SocialStore::kMaxTokensPerAccount));
}

}  // namespace
