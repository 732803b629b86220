// Two quabon-server processes on one PostgreSQL (--database) and one Redis (--shared-rooms), as a
// deployment runs them: a whole friend match between players of the two, and one process killed
// under load while the other carries its players on.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "redis_process.h"
#include "room_client.h"
#include "server_process.h"
#include "shared_players.h"
#include "shared_postgres.h"

namespace {

using nlohmann::json;
using sharedplayers::Field;
using sharedplayers::Player;
using sharedplayers::Through;
using namespace std::chrono_literals;

class TwoProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        QUABON_NEED_POSTGRES(postgres);
        options_.extra_args = {"--database", postgres->NewDatabase(), "--shared-rooms", redis_.url()};
        options_.write_config = false;
        options_.files = {{"server.json", std::string("{\"level_generator_token\": \"") + ServerProcess::kTestToken + "\"}\n"}};
        a_ = std::make_unique<ServerProcess>(options_);
        b_ = std::make_unique<ServerProcess>(options_);
    }

    static void Listen(LiveClient& live, const std::string& path) {
        live.Send({{"op", "listen"}, {"id", 1}, {"path", path}, {"version", 0}});
    }
    // The next value event of the listener, skipping others.
    static std::optional<json> NextValue(LiveClient& live) {
        while (auto event = live.Next(5000ms))
            if ((*event)["event"] == "value") return event;
        return std::nullopt;
    }
    // One match message sent by `from` and heard by `to` as sent.
    static void Play(RoomClient& from, RoomClient& to, const std::string& method, const std::string& target, const json& args) {
        from.Rpc(method, target, args);
        auto heard = to.Expect("room.rpc");
        ASSERT_TRUE(heard) << method << " did not cross";
        EXPECT_EQ((*heard)["method"], method);
        EXPECT_EQ((*heard)["args"], args) << method;
    }

    RedisProcess redis_;
    ServerProcess::Options options_;
    std::unique_ptr<ServerProcess> a_, b_;
};

TEST_F(TwoProcesses, FriendsOnTheTwoPlayAWholeMatchAndBothProcessesSeeItsResult) {
    if (!a_) return;
    auto ana = Player(*a_, "Ana");
    auto bo = Player(*b_, "Bo");

    // Friends: asked through A, accepted through B, each side kept by its own player.
    ASSERT_EQ(ana->Post("/cloud/friends/request", {{"to", bo->uid}}).status, 200);
    ASSERT_EQ(ana->Post("/cloud/db/set", {{"path", "users/" + ana->uid + "/SentRequests"}, {"value", bo->uid + ";"}}).status, 200);
    EXPECT_EQ(Field(*bo, bo->uid, "PendingRequests"), ana->uid + ";");
    EXPECT_EQ(bo->Post("/cloud/friends/accept", {{"from", ana->uid}}).body["changed"], true);
    ASSERT_EQ(bo->Post("/cloud/db/update", {{"path", "users/" + bo->uid},
                                            {"children", {{"PlayerFriends", ana->uid + ";"}, {"PendingRequests", ""}}}})
                  .status,
              200);
    EXPECT_EQ(Field(*bo, ana->uid, "PlayerFriends"), bo->uid + ";");

    // Ana waits in her friend room on A; the invitation sent through A reaches Bo's listener on B.
    RoomClient ann(a_->port(), *ana, "Ana");
    ann.Send({{"op", "room.create"}, {"room", ana->uid}, {"visible", false}, {"open", true}, {"max", 2}});
    auto created = ann.Expect("room.joined");
    ASSERT_TRUE(created);
    LiveClient bo_live(b_->port(), bo->token);
    Listen(bo_live, "users/" + bo->uid + "/ReceivedInvitation");
    ASSERT_TRUE(NextValue(bo_live));
    ASSERT_EQ(ana->Post("/cloud/invitations/send", {{"to", bo->uid}, {"level_type", "blue"}}).status, 200);
    auto invited = NextValue(bo_live);
    ASSERT_TRUE(invited) << "the invitation sent through A was not heard on B";
    EXPECT_NE((*invited)["value"].dump().find(ana->uid), std::string::npos) << (*invited)["value"];

    // Bo, on B, enters the room A holds.
    RoomClient bob(b_->port(), *bo, "Bo");
    bob.Send({{"op", "room.join"}, {"room", ana->uid}});
    auto joined = bob.Expect("room.joined");
    ASSERT_TRUE(joined) << "the invited friend on B could not enter the friend room on A";
    EXPECT_EQ((*joined)["master"], (*created)["actor"]);
    auto entered = ann.Expect("room.entered");
    ASSERT_TRUE(entered);
    EXPECT_EQ((*entered)["player"]["user"], bo->uid);

    // The match, as the two devices play it: names, the level, the players, the words found, the end.
    Play(bob, ann, "GetOpponentName", "others", {"Bo", {{"bytes", ""}}});
    Play(ann, bob, "GetOpponentName", "others", {"Ana", {{"bytes", ""}}});
    Play(bob, ann, "LoadedGameScene", "master", {3, 5, "tears", "tears@0,0,0-sea@1,0,0"});
    Play(ann, bob, "CreatePlayer", "all", {3, 5, 1, "tears", "tears@0,0,0-sea@1,0,0"});
    for (int found = 1; found <= 2; ++found) {
        Play(ann, bob, "RecieveTileCode", "others", {"tears"});
        Play(ann, bob, "SendCount", "others", {found});
    }
    Play(bob, ann, "RecieveEmojee", "others", {2});
    Play(bob, ann, "SendCount", "others", {1});
    Play(ann, bob, "FinishGame", "others", {"Defeat"});
    Play(bob, ann, "FinishGame", "others", {"Victory"});

    // Each writes its result through its own process; both processes read both.
    ASSERT_EQ(ana->Post("/cloud/db/update", {{"path", "users/" + ana->uid}, {"children", {{"PlayerCredit", 12}, {"coinsCount", 80}}}}).status, 200);
    ASSERT_EQ(bo->Post("/cloud/db/update", {{"path", "users/" + bo->uid}, {"children", {{"PlayerCredit", 3}, {"coinsCount", 40}}}}).status, 200);
    // (Coins are each player's own to read; credits are public.)
    for (ServerProcess* server : {a_.get(), b_.get()}) {
        auto as_ana = Through(*server, *ana), as_bo = Through(*server, *bo);
        EXPECT_EQ(Field(*as_bo, ana->uid, "PlayerCredit"), 12) << "port " << server->port();
        EXPECT_EQ(Field(*as_ana, bo->uid, "PlayerCredit"), 3) << "port " << server->port();
        EXPECT_EQ(Field(*as_ana, ana->uid, "coinsCount"), 80) << "port " << server->port();
        EXPECT_EQ(Field(*as_bo, bo->uid, "coinsCount"), 40) << "port " << server->port();
    }
    // The leaderboard, asked on either process, ranks them.
    for (ServerProcess* server : {a_.get(), b_.get()}) {
        auto board = Through(*server, *ana)->Post(
            "/cloud/db/query", {{"path", "users"}, {"order_by_child", "PlayerCredit"}, {"limit", 10}, {"limit_to_last", true}});
        ASSERT_EQ(board.status, 200);
        ASSERT_EQ(board.body["children"].size(), 2u);
        EXPECT_EQ(board.body["children"][1][0], ana->uid) << "port " << server->port();
    }

    // Bo leaves from B; the room on A hears it.
    bob.Send({{"op", "room.leave"}});
    ASSERT_TRUE(bob.Expect("room.left"));
    auto left = ann.Expect("room.player_left");
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)["actor"], (*joined)["actor"]);
}

// Players writing their records through A and listening there, A killed with SIGKILL at a random
// moment: every write A acknowledged is read through B (and at most the one write in flight beyond
// it), the players carry on through B and hear their writes there, and after A's restart it reads
// the same.
TEST_F(TwoProcesses, AProcessKilledUnderWritesLosesNoAcknowledgedWriteAndItsPlayersCarryOnTheOther) {
    if (!a_) return;
    constexpr int kPlayers = 8, kKills = 3;
    struct Writer {
        std::unique_ptr<CloudClient> account;
        std::atomic<long> acked{0};
        std::atomic<long> attempted{0};
    };
    std::vector<Writer> writers(kPlayers);
    for (auto& w : writers) w.account = Player(*a_, "W");
    std::mt19937 random(4711);
    long through_a = 0;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        std::vector<std::unique_ptr<LiveClient>> listeners;
        for (auto& w : writers) {
            listeners.push_back(std::make_unique<LiveClient>(a_->port(), w.account->token));
            Listen(*listeners.back(), "users/" + w.account->uid + "/coinsCount");
            ASSERT_TRUE(NextValue(*listeners.back()));
        }
        std::vector<long> before;
        for (auto& w : writers) before.push_back(w.acked);
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (auto& w : writers) {
            threads.emplace_back([&, writer = &w] {
                auto client = Through(*a_, *writer->account);
                while (!stop) {
                    long next = writer->acked + 1;
                    writer->attempted = next;
                    auto answer = client->Post("/cloud/db/update", {{"path", "users/" + client->uid}, {"children", {{"coinsCount", next}}}});
                    if (answer.status == 200)
                        writer->acked = next;
                    else
                        break;  // the process is gone
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 80)(random)));
        a_->Kill();
        stop = true;
        for (auto& t : threads) t.join();
        for (std::size_t k = 0; k < writers.size(); ++k) through_a += writers[k].acked - before[k];

        // Through B: what A acknowledged, and each player carrying on there.
        for (auto& w : writers) {
            auto on_b = Through(*b_, *w.account);
            auto read = on_b->Post("/cloud/db/get", {{"path", "users/" + w.account->uid + "/coinsCount"}});
            ASSERT_EQ(read.status, 200);
            long stored = read.body["value"].get<long>();
            long acked = w.acked, attempted = w.attempted;
            ASSERT_TRUE(stored == acked || stored == attempted)
                << "kill " << kill << ": stored " << stored << ", acknowledged " << acked << ", attempted " << attempted;
            LiveClient live(b_->port(), w.account->token);
            Listen(live, "users/" + w.account->uid + "/coinsCount");
            auto first = NextValue(live);
            ASSERT_TRUE(first);
            EXPECT_EQ((*first)["value"], stored);
            ASSERT_EQ(on_b->Post("/cloud/db/update", {{"path", "users/" + w.account->uid}, {"children", {{"coinsCount", stored + 1}}}}).status, 200);
            auto heard = NextValue(live);
            ASSERT_TRUE(heard) << "a write through B was not heard on B";
            EXPECT_EQ((*heard)["value"], stored + 1);
            w.acked = stored + 1;
        }
        a_->Restart();
        for (auto& w : writers) {
            auto on_a = Through(*a_, *w.account);
            EXPECT_EQ(Field(*on_a, w.account->uid, "coinsCount"), w.acked.load()) << "after the restart, A reads what B wrote";
        }
    }
    EXPECT_GT(through_a, kKills) << "the players really wrote through A between the kills";
}

}  // namespace
