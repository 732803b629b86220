// How long the server's sign-in tokens live, on the stores themselves with a clock of the test's own.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "server/auth/auth_store.h"
#include "server/social_network/social_store.h"

namespace {

using quabon::server::AuthStore;
using quabon::server::SocialStore;
using namespace std::chrono_literals;

// A clock that stands still until a test moves it. It starts on a whole second, so an expiry kept
// in seconds compares exactly with a time worked out here, with nothing lost to rounding.
struct TestClock {
    AuthStore::Clock::time_point now = AuthStore::Clock::time_point(std::chrono::seconds(1'800'000'000));
    // The returned function holds a pointer to this clock, not a copy of the time, so moving `now`
    // after a store is built changes what the store reads next. The clock must therefore stay in
    // place and outlive the store, which is why the tests declare it first.
    std::function<AuthStore::Clock::time_point()> Reader() {
        return [this] { return now; };
    }
};

// Counts rows over a connection of its own, so the answer is what the file holds and not what an
// open store would say. The table name is pasted into the SQL because SQLite can bind values but
// not identifiers; pass only fixed names.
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
        // The inner block closes this store before the file is counted and opened again, so
        // `again` below stands for a real restart.
        AuthStore store(file, clock.Reader());
        auto renewed = store.CreateAnonymous(), idle = store.CreateAnonymous();
        renewed_token = renewed.token;
        idle_token = idle.token;
        // With a life of L, both tokens end at L and the clock now reads L - 24h. Renewing moves
        // the first one's end to 2L - 24h, counted from the moment of renewal and not added to the
        // old end.
        clock.now += AuthStore::kTokenLife - 24h;
        auto expires = store.Renew(renewed.token);
        ASSERT_TRUE(expires);
        EXPECT_EQ(*expires, clock.now + AuthStore::kTokenLife);
        EXPECT_EQ(store.Authenticate(idle.token), idle.uid) << "still within its life";
        // The clock now reads L + 24h: one day past the idle token's end, while the renewed one
        // still has L - 48h left.
        clock.now += 48h;
        EXPECT_EQ(store.Authenticate(idle.token), std::nullopt) << "past its life";
        EXPECT_EQ(store.Renew(idle.token), std::nullopt) << "an expired token cannot be renewed";
        EXPECT_EQ(store.Authenticate(renewed.token), renewed.uid);
    }
    // Both rows are still there, so refusing an expired token does not delete it. The row goes
    // when the next store opens the file.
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
    // Each round signs in with the same provider and id, so all the tokens belong to one account
    // and run five over its limit. The one-second step gives each token its own time, which makes
    // "newest" unambiguous.
    for (std::size_t k = 0; k < AuthStore::kMaxTokensPerAccount + 5; ++k) {
        tokens.push_back(store.SignInWith("facebook", "fb-1").token);
        clock.now += 1s;
    }
    // Sign-ins 0 to 4 were pushed out by the five that went over the limit; number 5 is the oldest
    // one still accepted.
    for (std::size_t k = 0; k < tokens.size(); ++k)
        EXPECT_EQ(store.Authenticate(tokens[k]).has_value(), k >= 5) << "sign-in " << k;
    // The pushed-out rows are already gone while the same store is open, unlike expired ones,
    // which wait for a start.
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
    // Two log-ins with the same name and password give two separate tokens, each with its own
    // expiry.
    auto used = store.LogIn("ann", "secret-1"), idle = store.LogIn("ann", "secret-1");
    ASSERT_TRUE(used && idle);
    // Looking a token up is itself what extends it here; there is no separate renewal as in
    // AuthStore. At L - 24h only the used token is looked up, since asking about the idle one
    // would keep it alive too and spoil the check at L + 24h.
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
    // The count covers the whole table, so the idle token's expired row must be gone by now as
    // well.
    EXPECT_EQ(Rows(file, "tokens"), static_cast<std::int64_t>(SocialStore::kMaxTokensPerAccount));
}

// Runs statements on a store's file, as an older server left it.
void Exec(const std::filesystem::path& file, const std::string& sql) {
    // Opening creates the file when it is missing, which is how the old database comes to be. A
    // failed ASSERT leaves only this helper, and the calling test runs on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The expiry the file holds for a token hash, or -1 when it holds no such token.
std::int64_t StoredExpiry(const std::filesystem::path& file, const char* hash_column, const std::string& hash) {
    // The two stores name their hash column differently, so the name is pasted into the SQL while
    // the hash is bound as a value.
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT expires FROM tokens WHERE ") + hash_column + " = ?1").c_str(), -1, &select, nullptr);
    sqlite3_bind_text(select, 1, hash.c_str(), -1, SQLITE_TRANSIENT);
    // Only a missing row gives -1; a row whose expiry is NULL would read as 0.
    std::int64_t expires = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int64(select, 0) : -1;
    sqlite3_finalize(select);
    sqlite3_close(db);
    return expires;
}

std::int64_t Seconds(AuthStore::Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// A tokens table written before tokens expired (no `expires` column), left by an older server with a
// signed-in player in it: the store started on it takes the player's token, which lives one whole
// token life from that start; the next start keeps that expiry; past it the token is refused and
// its row goes.
TEST(OldTokenTables, TokensWrittenBeforeTokensExpiredLiveOneLifeFromTheUpgrade) {
    const std::string secret = std::string(64, 'a'), uid = "oldPlayer0000000000000000000";
    // What differs between the two stores, so that one sequence of steps can check both.
    struct OldTable {
        const char* name;
        const char* file;
        const char* hash_column;
        std::string old_schema;  // the tables of the older server, with its player
        std::string token;       // as the player's device holds it
        std::chrono::seconds life;
        // Starts the store on the file and asks it whose token this is.
        std::function<std::optional<std::string>(const std::filesystem::path&, TestClock&, const std::string&)> owner;
    };
    const OldTable tables[] = {
        {"cloud", AuthStore::kFileName, "secret_hash",
         "CREATE TABLE accounts(uid TEXT PRIMARY KEY, anonymous INTEGER NOT NULL) WITHOUT ROWID;"
         "CREATE TABLE tokens(uid TEXT NOT NULL, secret_hash TEXT NOT NULL, PRIMARY KEY(uid, secret_hash)) WITHOUT ROWID;"
         "INSERT INTO accounts VALUES('" + uid + "', 1);"
         "INSERT INTO tokens VALUES('" + uid + "', '" + quabon::server::Sha256Hex(secret) + "');",
         uid + "." + secret, AuthStore::kTokenLife,
         [](const std::filesystem::path& file, TestClock& clock, const std::string& token) {
             // The store is a temporary that closes when the statement ends, so each call of
             // `owner` is a complete start and stop.
             return AuthStore(file, clock.Reader()).Authenticate(token);
         }},
        {"social network", SocialStore::kFileName, "token_hash",
         "CREATE TABLE accounts(id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, password TEXT NOT NULL, picture BLOB) WITHOUT ROWID;"
         "CREATE TABLE tokens(token_hash TEXT PRIMARY KEY, id TEXT NOT NULL) WITHOUT ROWID;"
         "INSERT INTO accounts VALUES('" + uid + "', 'nova', 'x', NULL);"
         "INSERT INTO tokens VALUES('" + quabon::server::Sha256Hex(secret) + "', '" + uid + "');",
         secret, SocialStore::kTokenLife,
         [](const std::filesystem::path& file, TestClock& clock, const std::string& token) {
             return SocialStore(file, clock.Reader()).AccountOfToken(token);
         }},
    };
    for (const OldTable& t : tables) {
        SCOPED_TRACE(t.name);
        TempDir dir;
        TestClock clock;
        const auto file = dir.path() / t.file;
        const std::string hash = quabon::server::Sha256Hex(secret);
        Exec(file, t.old_schema);
        const std::int64_t upgraded_at = Seconds(clock.now);

        EXPECT_EQ(t.owner(file, clock, t.token), uid) << "the upgrade signs nobody out";
        EXPECT_EQ(StoredExpiry(file, t.hash_column, hash), upgraded_at + t.life.count());

        // One hour of life is left. The question is asked with a foreign token because a lookup of
        // the real one may extend it, and then an unchanged expiry would prove nothing about the
        // start itself.
        clock.now += t.life - 1h;
        EXPECT_EQ(t.owner(file, clock, "someone else's"), std::nullopt);
        EXPECT_EQ(StoredExpiry(file, t.hash_column, hash), upgraded_at + t.life.count()) << "the next start gave no second life";
        // One hour past the end, counted from the first start.
        clock.now += 2h;
        EXPECT_EQ(t.owner(file, clock, t.token), std::nullopt) << "past its life";
        EXPECT_EQ(StoredExpiry(file, t.hash_column, hash), -1) << "the expired row is removed";
    }
}

}  // namespace
