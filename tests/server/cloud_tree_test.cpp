// The cloud tree's writes, group-committed from many threads at once, and the players' index kept
// up beside it.
#include "server/database/database_store.h"
#include "server/players/player_index.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using quabon::server::CloudTree;
using quabon::server::PlayerIndex;
using services::DatabasePath;
using nlohmann::json;

DatabasePath Path(const std::string& text) { return *DatabasePath::parse(text); }

class CloudTreeTest : public ::testing::Test {
protected:
    CloudTreeTest() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("quabon-cloud-tree-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
    }
    ~CloudTreeTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path file() const { return dir_ / CloudTree::kFileName; }

private:
    std::filesystem::path dir_;
};

// Writes from many threads share transactions; each read-modify-write still sees every earlier
// one, each is heard once by the observer, and all of it is on disk for the next start.
TEST_F(CloudTreeTest, ConcurrentWritesAreEachAppliedHeardAndStored) {
    constexpr int kThreads = 16, kEach = 40;
    std::atomic<int> heard{0};
    {
        CloudTree tree(file());
        tree.AddObserver([&](const std::vector<DatabasePath>& changed) { heard += static_cast<int>(changed.size()); });
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 1; i <= kEach; ++i) {
                    auto added = tree.Modify(Path("users/shared"), [](const json& current) -> std::optional<json> {
                        return json{{"coinsCount", (current.is_object() ? current.value("coinsCount", 0) : 0) + 1}};
                    });
                    ASSERT_TRUE(added && *added);
                    ASSERT_TRUE(tree.Update(Path("users/p" + std::to_string(t)), {{"coinsCount", i}}));
                }
            });
        for (auto& thread : threads) thread.join();
        EXPECT_EQ(heard, 2 * kThreads * kEach);
    }
    CloudTree reopened(file());
    EXPECT_EQ(reopened.Read(Path("users/shared/coinsCount")).value(), kThreads * kEach);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(reopened.Read(Path("users/p" + std::to_string(t) + "/coinsCount")).value(), kEach) << t;
    EXPECT_GE(reopened.version(), static_cast<std::uint64_t>(2 * kThreads * kEach));
}

// A write that fails inside a shared transaction fails alone: the writes beside it stand.
TEST_F(CloudTreeTest, AFailingWriteTakesNoOtherWriteWithIt) {
    CloudTree tree(file());
    constexpr int kThreads = 12;
    std::vector<std::thread> threads;
    std::atomic<int> failed{0}, stood{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 1; i <= 30; ++i) {
                bool breaks = t % 3 == 0 && i % 5 == 1;
                auto wrote = tree.Modify(Path("users/p" + std::to_string(t)), [&](const json&) -> std::optional<json> {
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
    EXPECT_EQ(stood, kThreads * 30 - 4 * 6);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(tree.Read(Path("users/p" + std::to_string(t) + "/coinsCount")).value(), 30) << t;
}

// The leaderboard's order follows every kind of change of a record, and a change of another field
// leaves a record where it is.
TEST_F(CloudTreeTest, ThePlayersIndexFollowsEachChangeOfARecord) {
    CloudTree tree(file());
    ASSERT_TRUE(tree.Set(Path("users/a"), {{"PlayerCredit", 30}, {"PlayerName", "Ana"}}));
    PlayerIndex index(tree);  // built from what is stored
    tree.AddObserver([&](const auto& changed) { index.Changed(changed); });
    services::ChildQuery by_credit;
    by_credit.order_by_child = "PlayerCredit";
    services::ChildQuery by_name;
    by_name.order_by_child = "PlayerName";
    using Ids = std::vector<std::string>;

    ASSERT_TRUE(tree.Update(Path("users/b"), {{"PlayerCredit", 10}, {"PlayerName", "Bo"}}));
    ASSERT_TRUE(tree.Set(Path("users/c/PlayerCredit"), 20));
    EXPECT_EQ(index.Pick(by_credit), (Ids{"b", "c", "a"}));
    EXPECT_EQ(index.Pick(by_name), (Ids{"c", "a", "b"})) << "a record without a name comes first";
    ASSERT_TRUE(tree.Update(Path("users/b"), {{"PlayerCredit", 40}}));
    ASSERT_TRUE(tree.Update(Path("users/a"), {{"coinsCount", 5}}));
    EXPECT_EQ(index.Pick(by_credit), (Ids{"c", "a", "b"}));
    ASSERT_TRUE(tree.Remove(Path("users/b/PlayerCredit")));
    EXPECT_EQ(index.Pick(by_credit), (Ids{"b", "c", "a"}));
    ASSERT_TRUE(tree.Remove(Path("users/c")));
    EXPECT_EQ(index.Pick(by_credit), (Ids{"b", "a"}));
    EXPECT_EQ(index.Pick(by_name), (Ids{"a", "b"}));
    ASSERT_TRUE(tree.Modify(Path("users/c"), [](const json&) { return std::optional<json>(json{{"PlayerName", "Cy"}}); }));
    EXPECT_EQ(index.Pick(by_name), (Ids{"a", "b", "c"}));
}

}  // namespace
