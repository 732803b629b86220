// The cloud tree's writes, group-committed from many threads at once, and the players' index kept
// up beside it; on SQLite and on PostgreSQL, where two trees on one database stand for two server
// processes.
#include "server/database/database_store.h"
#include "server/database/pg_tree_storage.h"
#include "server/database/sqlite_tree_storage.h"
#include "server/players/player_index.h"
#include "server/postgres/pg_bus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "shared_postgres.h"

namespace {

using quabon::server::CloudTree;
using quabon::server::PgTreeStorage;
using quabon::server::PlayerIndex;
using quabon::server::SqliteTreeStorage;
namespace pg = quabon::server::pg;
using services::DatabasePath;
using nlohmann::json;

// Dereferences the parse result unchecked, so the text must be a valid database path.
DatabasePath Path(const std::string& text) { return *DatabasePath::parse(text); }

enum class Storage { Sqlite, Postgres };

// Runs each TEST_P below once per storage. With SQLite, every tree a test opens shares one file in
// dir_; with PostgreSQL, they share the fresh database at url_. A test can therefore close a tree
// and open it again to see what was really stored.
class CloudTreeTest : public ::testing::TestWithParam<Storage> {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random draws in the name keep test processes that run side by side out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() / ("quabon-cloud-tree-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        if (GetParam() == Storage::Postgres) {
            QUABON_NEED_POSTGRES(postgres);
            url_ = postgres->NewDatabase();
        }
    }
    void TearDown() override {
        // The error_code overload keeps a file that cannot be deleted from throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The tree as stored, opened again (another process, on PostgreSQL).
    std::unique_ptr<CloudTree> Open() {
        if (GetParam() == Storage::Sqlite) return std::make_unique<CloudTree>(dir_ / CloudTree::kFileName);
        // The storage is handed the bus by reference, so the fixture owns the bus: a tree local to
        // the test body is gone before buses_ is. Each call adds a bus of its own, as a separate
        // process would have.
        buses_.push_back(std::make_unique<pg::Bus>(url_));
        return std::make_unique<CloudTree>(std::make_unique<PgTreeStorage>(url_, *buses_.back()));
    }

    std::string url_;
    // Held by pointer, so a bus stays at its address when a later Open() grows the vector.
    std::vector<std::unique_ptr<pg::Bus>> buses_;

private:
    std::filesystem::path dir_;
};

INSTANTIATE_TEST_SUITE_P(Storages, CloudTreeTest, ::testing::Values(Storage::Sqlite, Storage::Postgres),
                         [](const auto& info) { return info.param == Storage::Sqlite ? "Sqlite" : "Postgres"; });

// Writes from many threads share transactions; each read-modify-write still sees every earlier
// one, each is heard once by the observer, and all of it is on disk for the next start.
TEST_P(CloudTreeTest, ConcurrentWritesAreEachAppliedHeardAndStored) {
    constexpr int kThreads = 16, kEach = 40;
    // Atomic, so the count is right whichever threads the observer is called on.
    std::atomic<int> heard{0};
    {
        // The inner scope closes this tree before the next one opens, so the later reads rely on
        // what was stored and not on this object's memory.
        auto opened = Open();
        CloudTree& tree = *opened;
        // Adds up changed paths instead of calls, so the total is the same however the writes are
        // grouped into notifications.
        tree.AddObserver([&](const std::vector<DatabasePath>& changed) { heard += static_cast<int>(changed.size()); });
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 1; i <= kEach; ++i) {
                    // All 16 threads add one to the same record. It does not exist at first, so a
                    // current value that is no object counts as 0. A lost update would leave the
                    // final count short.
                    auto added = tree.Modify(Path("users/shared"), [](const json& current) -> std::optional<json> {
                        return json{{"coinsCount", (current.is_object() ? current.value("coinsCount", 0) : 0) + 1}};
                    });
                    // The result has two levels: whether the call succeeded, and the flag it then
                    // carries. A failed ASSERT returns from this lambda only, so it ends one
                    // thread's loop and the others go on.
                    ASSERT_TRUE(added && *added);
                    ASSERT_TRUE(tree.Update(Path("users/p" + std::to_string(t)), {{"coinsCount", i}}));
                }
            });
        for (auto& thread : threads) thread.join();
        // Each loop pass makes two writes of one path each, so 2 * 16 * 40 = 1280 paths are
        // expected. The threads are joined first, so no write is still under way.
        EXPECT_EQ(heard, 2 * kThreads * kEach);
    }
    auto reopened = Open();
    // The shared record counts 16 * 40 = 640 increments. Each "p" record has a single writer,
    // counting upward, so it must end at 40.
    EXPECT_EQ(reopened->Read(Path("users/shared/coinsCount")).value(), kThreads * kEach);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(reopened->Read(Path("users/p" + std::to_string(t) + "/coinsCount")).value(), kEach) << t;
    // A lower bound: at least one version for each of the 1280 writes, even where several shared a
    // transaction.
    EXPECT_GE(reopened->version(), static_cast<std::uint64_t>(2 * kThreads * kEach));
}

// A write that fails inside a shared transaction fails alone: the writes beside it stand.
TEST_P(CloudTreeTest, AFailingWriteTakesNoOtherWriteWithIt) {
    auto opened = Open();
    CloudTree& tree = *opened;
    constexpr int kThreads = 12;
    std::vector<std::thread> threads;
    std::atomic<int> failed{0}, stood{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 1; i <= 30; ++i) {
                // Threads 0, 3, 6 and 9 fail at i = 1, 6, 11, 16, 21 and 26, which makes 4 * 6 =
                // 24 failures. The last pass, i = 30, is not among them, so every record must
                // still end at 30.
                bool breaks = t % 3 == 0 && i % 5 == 1;
                auto wrote = tree.Modify(Path("users/p" + std::to_string(t)), [&](const json&) -> std::optional<json> {
                    // The exception is expected back as a failed result of Modify; if it escaped
                    // instead, it would leave the thread's function and end the program.
                    if (breaks) throw std::runtime_error("a change that cannot be made");
                    return json{{"coinsCount", i}};
                });
                if (wrote && *wrote) ++stood;
                else ++failed;
                if (breaks) {
                    EXPECT_FALSE(wrote) << t << " " << i;
                }
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failed, 4 * 6);
    // 12 * 30 = 360 tries less the 24 failures leaves 336 writes that must stand.
    EXPECT_EQ(stood, kThreads * 30 - 4 * 6);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(tree.Read(Path("users/p" + std::to_string(t) + "/coinsCount")).value(), 30) << t;
}

// The leaderboard's order follows every kind of change of a record, and a change of another field
// leaves a record where it is.
TEST_P(CloudTreeTest, ThePlayersIndexFollowsEachChangeOfARecord) {
    auto opened = Open();
    CloudTree& tree = *opened;
    // Written before the index exists, so the index can know this record only by loading it.
    ASSERT_TRUE(tree.Set(Path("users/a"), {{"PlayerCredit", 30}, {"PlayerName", "Ana"}}));
    PlayerIndex index(tree);  // built from what is stored
    // From here on the index learns of changes only through this observer. No write comes between
    // building it and this call, as the index would not be told of it.
    tree.AddObserver([&](const auto& changed) { index.Changed(changed); });
    services::ChildQuery by_credit;
    by_credit.order_by_child = "PlayerCredit";
    services::ChildQuery by_name;
    by_name.order_by_child = "PlayerName";
    using Ids = std::vector<std::string>;

    ASSERT_TRUE(tree.Update(Path("users/b"), {{"PlayerCredit", 10}, {"PlayerName", "Bo"}}));
    // Creates the record through a path below it, so the index has to work out the owning record
    // from a field's path. The credits are now b 10, c 20 and a 30.
    ASSERT_TRUE(tree.Set(Path("users/c/PlayerCredit"), 20));
    EXPECT_EQ(index.Pick(by_credit), (Ids{"b", "c", "a"}));
    EXPECT_EQ(index.Pick(by_name), (Ids{"c", "a", "b"})) << "a record without a name comes first";
    ASSERT_TRUE(tree.Update(Path("users/b"), {{"PlayerCredit", 40}}));
    // coinsCount is neither of the two order keys, so only the change of b to 40 may move
    // anything: c 20, a 30, b 40.
    ASSERT_TRUE(tree.Update(Path("users/a"), {{"coinsCount", 5}}));
    EXPECT_EQ(index.Pick(by_credit), (Ids{"c", "a", "b"}));
    // Taking away the field is not taking away the record: b stays listed, but moves to the front
    // as one without a credit.
    ASSERT_TRUE(tree.Remove(Path("users/b/PlayerCredit")));
    EXPECT_EQ(index.Pick(by_credit), (Ids{"b", "c", "a"}));
    // Removing the whole record has to take it out of both orders.
    ASSERT_TRUE(tree.Remove(Path("users/c")));
    EXPECT_EQ(index.Pick(by_credit), (Ids{"b", "a"}));
    EXPECT_EQ(index.Pick(by_name), (Ids{"a", "b"}));
    ASSERT_TRUE(tree.Modify(Path("users/c"), [](const json&) { return std::optional<json>(json{{"PlayerName", "Cy"}}); }));
    EXPECT_EQ(index.Pick(by_name), (Ids{"a", "b", "c"}));
}

// Two processes on one PostgreSQL: each reads what the other wrote, in every shape a write takes,
// and their read-modify-writes of one record never lose one another's.
TEST(SharedCloudTree, TwoProcessesShareOneTreeAndNeverLoseEachOthersWrites) {
    QUABON_NEED_POSTGRES(postgres);
    std::string url = postgres->NewDatabase();
    // The buses are declared before the trees that use them, so they are destroyed after them.
    pg::Bus bus_a(url), bus_b(url);
    CloudTree a(std::make_unique<PgTreeStorage>(url, bus_a));
    CloudTree b(std::make_unique<PgTreeStorage>(url, bus_b));

    // An array is stored as children named by position, so [1, "two"] is read back as {"0": 1,
    // "1": "two"}.
    ASSERT_TRUE(a.Set(Path("users/x"), {{"PlayerName", "Xu"}, {"levels", {{"l1", 3}, {"l2", json::array({1, "two"})}}}}));
    EXPECT_EQ(b.Read(Path("users/x")).value(),
              (json{{"PlayerName", "Xu"}, {"levels", {{"l1", 3}, {"l2", {{"0", 1}, {"1", "two"}}}}}}));
    // A null in an update deletes that child, while PlayerName, which is not mentioned, stays.
    ASSERT_TRUE(b.Update(Path("users/x"), {{"levels", nullptr}, {"coinsCount", 9}}));
    EXPECT_EQ(a.Read(Path("users/x")).value(), (json{{"PlayerName", "Xu"}, {"coinsCount", 9}}));
    // A leaf above a new node gives way to it.
    ASSERT_TRUE(a.Set(Path("users/x/coinsCount/gold"), 4));
    EXPECT_EQ(b.Read(Path("users/x/coinsCount")).value(), (json{{"gold", 4}}));
    // Only leaves are returned: coinsCount now has a child and "missing" does not exist, so both
    // are left out without an error. A record that does not exist gives a success holding no
    // value.
    EXPECT_EQ(b.ReadLeaves(Path("users/x"), {"PlayerName", "coinsCount", "missing"}).value(), json({{"PlayerName", "Xu"}}));
    EXPECT_FALSE(b.ReadLeaves(Path("users/nobody"), {"PlayerName"}).value().has_value());
    std::vector<std::string> leaves;
    // The path is a view, so it is copied into a string to be kept after the callback. The
    // expected order is by bytes, where the capital P comes before the small c.
    ASSERT_TRUE(b.ForEachLeaf(Path("users"), [&](std::string_view path, std::string_view) { leaves.emplace_back(path); }));
    EXPECT_EQ(leaves, (std::vector<std::string>{"users/x/PlayerName", "users/x/coinsCount/gold"}));
    ASSERT_TRUE(b.Remove(Path("users/x")));
    EXPECT_TRUE(a.Read(Path("users/x")).value().is_null());
    EXPECT_FALSE(a.Set(Path("users/x"), {{"bad name", 1}})) << "a member name that is no path segment";
    auto versioned = b.ReadVersioned(Path("users/x"));
    ASSERT_TRUE(versioned);
    // Four writes have succeeded by now, two through each tree, and b's version must cover those
    // made through a as well.
    EXPECT_GE(versioned->version, 4u);

    constexpr int kThreads = 4, kEach = 30;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2 * kThreads; ++t)
        threads.emplace_back([&, t] {
            // Odd threads write through a and even ones through b, four each, so the increments
            // collide both within a tree and between the two. The sum must be 8 * 30 = 240.
            CloudTree& tree = t % 2 ? a : b;
            for (int i = 0; i < kEach; ++i) {
                auto added = tree.Modify(Path("users/shared"), [](const json& current) -> std::optional<json> {
                    return json{{"coinsCount", (current.is_object() ? current.value("coinsCount", 0) : 0) + 1}};
                });
                ASSERT_TRUE(added && *added) << (added ? "" : added.error().message);
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(a.Read(Path("users/shared/coinsCount")).value(), 2 * kThreads * kEach);
}

// What one process commits, the other hears on the database's notifications: the version and the
// changed paths; a write that fails is not heard.
TEST(SharedCloudTree, AnotherProcessHearsEachCommittedChange) {
    QUABON_NEED_POSTGRES(postgres);
    std::string url = postgres->NewDatabase();
    pg::Bus bus_a(url), bus_b(url);
    CloudTree a(std::make_unique<PgTreeStorage>(url, bus_a));
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<PgTreeStorage::Heard> heard;
    // The lock lets this handler run on a thread other than the test's. Both subscriptions are
    // made before either bus starts, so no early news is missed.
    bus_b.Subscribe(PgTreeStorage::kChannel, [&](std::string_view payload) {
        auto news = PgTreeStorage::ParseNews(payload);
        ASSERT_TRUE(news) << payload;
        std::lock_guard lock(mutex);
        heard.push_back(std::move(*news));
        arrived.notify_all();
    });
    bool own = false;
    bus_a.Subscribe(PgTreeStorage::kChannel, [&](std::string_view) { own = true; });
    bus_a.Start();
    bus_b.Start();
    // Returns false if fewer than `count` have arrived after ten seconds. It may return with more,
    // which is why the exact number is checked separately.
    auto wait_for = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(10), [&] { return heard.size() >= count; });
    };

    // The refused write goes first, so any news it raised would come ahead of the two good ones
    // and upset the checks on heard[0].
    ASSERT_FALSE(a.Modify(Path("users/n"), [](const json&) -> std::optional<json> { throw std::runtime_error("refused"); }));
    ASSERT_TRUE(a.Update(Path("users/n"), {{"PlayerName", "Ny"}, {"coinsCount", 2}}));
    // Nothing was ever stored at users/m, yet the removal is still expected to raise news with a
    // version of its own.
    ASSERT_TRUE(a.Remove(Path("users/m")));
    ASSERT_TRUE(wait_for(2));
    std::lock_guard lock(mutex);
    ASSERT_EQ(heard.size(), 2u) << "the failed write raised nothing";
    // Sorted, so the checks do not depend on the order of the paths within one piece of news.
    auto texts = [](const std::vector<DatabasePath>& paths) {
        std::vector<std::string> out;
        for (const auto& path : paths) out.push_back(path.text());
        std::sort(out.begin(), out.end());
        return out;
    };
    // An update is reported by the fields it wrote, a removal by the removed path itself.
    EXPECT_EQ(texts(heard[0].changed), (std::vector<std::string>{"users/n/PlayerName", "users/n/coinsCount"}));
    EXPECT_EQ(texts(heard[1].changed), (std::vector<std::string>{"users/m"}));
    EXPECT_LT(heard[0].version, heard[1].version);
    EXPECT_EQ(heard[1].version, a.version());
    EXPECT_FALSE(own) << "a process does not hear its own news";
}

}  // namespace
