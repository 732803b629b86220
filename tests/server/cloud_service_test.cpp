// The cloud services as the wire sees them: live listeners and their resumption, and the kill test.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <thread>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/server/cloud_client.h"
#include "tests/server/server_process.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

TEST(CloudLive, AnUpgradeWithoutAValidTokenIsRefused) {
    ServerProcess server;
    EXPECT_THROW(LiveClient(server.port(), ""), boost::system::system_error);
    EXPECT_THROW(LiveClient(server.port(), "abc.def"), boost::system::system_error);
}

// A sign-out ends its token at once, for calls and live connections alike; a renewal gives a token
// its whole life again; a token of a deleted account is refused from the deletion's answer on.
TEST(CloudTokens, ASignOutOrADeletionEndsTheTokenAtOnceAndARenewalKeepsItGoing) {
    ServerProcess server;
    CloudClient player(server.port()), other(server.port());
    ASSERT_TRUE(player.SignIn());
    ASSERT_TRUE(other.SignIn());
    const auto read_own = [](CloudClient& client) { return client.Post("/cloud/db/get", {{"path", "users/" + client.uid}}).status; };
    auto renewed = player.Post("/cloud/auth/renew", json::object());
    ASSERT_EQ(renewed.status, 200);
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_GT(renewed.body["expires"].get<std::int64_t>(), now + 300 * 24 * 3600) << "a long life";
    EXPECT_EQ(read_own(player), 200);
    {
        LiveClient live(server.port(), player.token);
        EXPECT_EQ(player.Post("/cloud/auth/signout", json::object()).status, 200);
    }
    EXPECT_EQ(read_own(player), 401);
    EXPECT_THROW(LiveClient(server.port(), player.token), boost::system::system_error);
    EXPECT_EQ(player.Post("/cloud/auth/renew", json::object()).status, 401);
    EXPECT_EQ(player.Post("/cloud/auth/signout", json::object()).status, 401);
    EXPECT_EQ(read_own(other), 200) << "another player's token is not touched";
    ASSERT_EQ(other.Post("/cloud/auth/delete", json::object()).status, 200);
    EXPECT_EQ(read_own(other), 401);
    EXPECT_EQ(other.Post("/cloud/auth/renew", json::object()).status, 401);
}

TEST(CloudLive, AListenerResumedWithItsVersionGetsOnlyWhatChanged) {
    ServerProcess server;
    CloudClient a(server.port()), b(server.port());
    ASSERT_TRUE(a.SignIn());
    ASSERT_TRUE(b.SignIn());
    const std::string path = "users/" + a.uid + "/PlayerName";
    ASSERT_EQ(a.Post("/cloud/db/update", {{"path", "users/" + a.uid}, {"children", {{"PlayerName", "one"}}}}).status, 200);

    std::uint64_t seen = 0;
    {
        LiveClient live(server.port(), b.token);
        live.Send({{"op", "listen"}, {"id", 1}, {"path", path}, {"version", 0}});
        auto first = live.Next();
        ASSERT_TRUE(first);
        EXPECT_EQ((*first)["value"], "one");
        seen = (*first)["version"];
        ASSERT_GT(seen, 0u);
        // A private field of another player is not listenable.
        live.Send({{"op", "listen"}, {"id", 2}, {"path", "users/" + a.uid + "/coinsCount"}, {"version", 0}});
        auto refused = live.Next();
        ASSERT_TRUE(refused);
        EXPECT_EQ((*refused)["event"], "refused");
        EXPECT_EQ((*refused)["id"], 2);
    }
    // Nothing changed: the resumed listener hears nothing.
    {
        LiveClient live(server.port(), b.token);
        live.Send({{"op", "listen"}, {"id", 1}, {"path", path}, {"version", seen}});
        EXPECT_FALSE(live.Next(300ms));
    }
    // Changed twice while away: the latest value comes at once.
    ASSERT_EQ(a.Post("/cloud/db/update", {{"path", "users/" + a.uid}, {"children", {{"PlayerName", "two"}}}}).status, 200);
    ASSERT_EQ(a.Post("/cloud/db/update", {{"path", "users/" + a.uid}, {"children", {{"PlayerName", "three"}, {"coinsCount", 4}}}}).status, 200);
    // A change elsewhere in the record is not this listener's.
    {
        LiveClient live(server.port(), b.token);
        live.Send({{"op", "listen"}, {"id", 1}, {"path", path}, {"version", seen}});
        auto missed = live.Next();
        ASSERT_TRUE(missed);
        EXPECT_EQ((*missed)["value"], "three");
        EXPECT_GT((*missed)["version"].get<std::uint64_t>(), seen);
        ASSERT_EQ(a.Post("/cloud/db/update", {{"path", "users/" + a.uid}, {"children", {{"coinsCount", 5}}}}).status, 200);
        EXPECT_FALSE(live.Next(300ms));
    }
}

// A change reaches the listeners at, above and below its path and no others; a listener moved to
// another path, or dropped, hears no more of its old one.
TEST(CloudLive, AChangeReachesTheListenersAtAboveAndBelowItsPathOnly) {
    ServerProcess server;
    CloudClient a(server.port()), b(server.port()), c(server.port());
    for (CloudClient* client : {&a, &b, &c}) ASSERT_TRUE(client->SignIn());
    for (CloudClient* client : {&a, &b, &c})
        ASSERT_EQ(client->Post("/cloud/db/update", {{"path", "users/" + client->uid}, {"children", {{"PlayerName", "first"}}}}).status, 200);
    LiveClient live(server.port(), a.token);
    auto listen = [&](int id, const std::string& path) { live.Send({{"op", "listen"}, {"id", id}, {"path", path}, {"version", 0}}); };
    // The values heard until the sentinel's: c's name, which no case changes, is written after each.
    int sentinel = 0;
    auto heard = [&] {
        EXPECT_EQ(c.Post("/cloud/db/update", {{"path", "users/" + c.uid}, {"children", {{"PlayerName", "s" + std::to_string(++sentinel)}}}}).status, 200);
        std::set<int> ids;
        for (auto event = live.Next(); event; event = live.Next()) {
            if ((*event)["event"] != "value") continue;
            if ((*event)["id"] == 9) return ids;
            ids.insert((*event)["id"].get<int>());
        }
        ADD_FAILURE() << "the sentinel was not heard";
        return ids;
    };
    // Each new listener's first value, before any change is made: the sentinel's first value must
    // not be taken for the answer to a change.
    auto first_values = [&](const std::set<int>& ids) {
        std::set<int> got;
        while (got != ids) {
            auto event = live.Next();
            if (!event) return ADD_FAILURE() << "first values missing";
            if ((*event)["event"] == "value") got.insert((*event)["id"].get<int>());
        }
    };
    listen(1, "users/" + a.uid);
    listen(2, "users/" + a.uid + "/PlayerName");
    listen(3, "users/" + a.uid + "/coinsCount");
    listen(4, "users/" + b.uid + "/PlayerName");
    listen(5, "users/" + b.uid);
    listen(9, "users/" + c.uid + "/PlayerName");
    first_values({1, 2, 3, 4, 5, 9});

    struct Case {
        CloudClient* writer;
        const char* call;
        json body;  // "path" is the writer's own record plus this suffix
        std::string suffix;
        std::set<int> heard;
    };
    auto run = [&](const std::vector<Case>& cases) {
        for (const Case& k : cases) {
            json body = k.body;
            body["path"] = "users/" + k.writer->uid + k.suffix;
            ASSERT_EQ(k.writer->Post(k.call, body).status, 200) << body.dump();
            EXPECT_EQ(heard(), k.heard) << body.dump();
        }
    };
    run({
        {&a, "/cloud/db/update", {{"children", {{"PlayerName", "two"}}}}, "", {1, 2}},
        {&a, "/cloud/db/set", {{"value", 7}}, "/coinsCount", {1, 3}},
        {&a, "/cloud/db/set", {{"value", {{"PlayerName", "three"}, {"coinsCount", 8}}}}, "", {1, 2, 3}},
        {&b, "/cloud/db/update", {{"children", {{"coinsCount", 3}}}}, "", {5}},
        {&b, "/cloud/db/update", {{"children", {{"PlayerName", "four"}}}}, "", {4, 5}},
        {&a, "/cloud/db/remove", json::object(), "/coinsCount", {1, 3}},
    });
    // The connection's messages are taken in order: the moved listener's first value says both are done.
    live.Send({{"op", "unlisten"}, {"id", 3}});
    listen(2, "users/" + a.uid + "/coinsCount");
    first_values({2});
    run({
        {&a, "/cloud/db/update", {{"children", {{"PlayerName", "five"}}}}, "", {1}},
        {&a, "/cloud/db/update", {{"children", {{"coinsCount", 9}}}}, "", {1, 2}},
    });
}

// A connection past its listener limit is refused the extra listener, and nothing it does keeps
// other players' writes waiting or the server from stopping.
TEST(CloudLive, AConnectionPastItsListenerLimitHoldsNobodyUp) {
    ServerProcess server;
    CloudClient attacker(server.port()), other(server.port());
    ASSERT_TRUE(attacker.SignIn());
    ASSERT_TRUE(other.SignIn());
    LiveClient live(server.port(), attacker.token);
    const int limit = 64;
    for (int id = 1; id <= limit + 1; ++id)
        live.Send({{"op", "listen"}, {"id", id}, {"path", "users/" + attacker.uid}, {"version", 0}});
    std::optional<json> refusal;
    for (int seen = 0; seen <= limit && !refusal; ++seen) {
        auto next = live.Next();
        ASSERT_TRUE(next) << "no answer after " << seen << " listeners";
        if ((*next)["event"] == "refused") refusal = next;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ((*refusal)["id"], limit + 1);
    EXPECT_EQ((*refusal)["error"], "too many listeners");
    // The connection still works, and so does everyone else's.
    live.Send({{"op", "unlisten"}, {"id", 1}});
    live.Send({{"op", "listen"}, {"id", limit + 1}, {"path", "users/" + attacker.uid}, {"version", 0}});
    auto kept = live.Next();
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)["event"], "value");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(other.Post("/cloud/db/update", {{"path", "users/" + other.uid}, {"children", {{"coinsCount", k}}}}).status, 200);
    int status = server.Stop();
    EXPECT_TRUE(WIFEXITED(status)) << "SIGTERM did not stop the server\n" << server.Log();
}

// Live connections are limited per account and per address; the refusal says why, and other
// players still connect.
TEST(CloudLive, ConnectionsPastTheAccountsOrTheAddresssLimitAreRefused) {
    ServerProcess server;
    constexpr int kPerAccount = 4, kPerAddress = 256;
    std::vector<std::unique_ptr<LiveClient>> held;
    CloudClient greedy(server.port());
    ASSERT_TRUE(greedy.SignIn());
    for (int n = 0; n < kPerAccount; ++n) held.push_back(std::make_unique<LiveClient>(server.port(), greedy.token));
    try {
        LiveClient extra(server.port(), greedy.token);
        ADD_FAILURE() << "a fifth connection of one account was let in";
    } catch (const boost::system::system_error& refused) {
        EXPECT_EQ(refused.code(), boost::beast::websocket::error::upgrade_declined) << refused.what();
    }
    EXPECT_NE(server.Log().find("/cloud/live Authorization: *** -> 429"), std::string::npos) << server.Log();
    // Many accounts from one address fill its share, and no more.
    while (held.size() < static_cast<std::size_t>(kPerAddress)) {
        CloudClient other(server.port());
        ASSERT_TRUE(other.SignIn());
        for (int n = 0; n < kPerAccount && held.size() < static_cast<std::size_t>(kPerAddress); ++n)
            held.push_back(std::make_unique<LiveClient>(server.port(), other.token));
    }
    CloudClient late(server.port());
    ASSERT_TRUE(late.SignIn());
    EXPECT_THROW(LiveClient(server.port(), late.token), boost::system::system_error);
    // A connection let go makes room again.
    held.pop_back();
    bool connected = false;
    for (int attempt = 0; attempt < 100 && !connected; ++attempt) {
        try {
            LiveClient again(server.port(), late.token);
            connected = true;
        } catch (const boost::system::system_error&) {
            std::this_thread::sleep_for(20ms);
        }
    }
    EXPECT_TRUE(connected);
}

// The leaderboard and the name search come from the index, cut to what their screens show; any other
// order would read every record, and is refused.
TEST(CloudQuery, OnlyTheGamesOrdersAreAnsweredAndEachRecordComesCutToItsScreen) {
    ServerProcess server;
    constexpr int kPlayers = 30;
    const std::string big(16000, 'x');
    for (int n = 0; n < kPlayers; ++n) {
        CloudClient player(server.port());
        ASSERT_TRUE(player.SignIn());
        std::string name = "Big" + std::string(n < 10 ? "0" : "") + std::to_string(n) + big;
        ASSERT_EQ(player.Post("/cloud/db/update", {{"path", "users/" + player.uid},
                                                   {"children", {{"PlayerName", name}, {"PlayerFriends", big}, {"PendingRequests", big},
                                                                 {"PlayerCredit", n}, {"ImageURL", player.uid}, {"PhotonID", big}}}})
                      .status,
                  200);
    }
    CloudClient reader(server.port());
    ASSERT_TRUE(reader.SignIn());
    auto board = reader.Post("/cloud/db/query", {{"path", "users"}, {"order_by_child", "PlayerCredit"}, {"limit", 100}, {"limit_to_last", true}});
    ASSERT_EQ(board.status, 200);
    ASSERT_EQ(board.body["children"].size(), static_cast<std::size_t>(kPlayers));
    EXPECT_LT(board.body.dump().size(), kPlayers * 1024u);
    for (const auto& child : board.body["children"]) {
        const json& shown = child[1];
        EXPECT_LE(shown["PlayerName"].get<std::string>().size(), 64u);
        EXPECT_EQ(shown["PlayerName"].get<std::string>().rfind("Big", 0), 0u);
        EXPECT_EQ(shown["ImageURL"], child[0]);
        EXPECT_EQ(shown["PhotonID"], "");
        EXPECT_EQ(shown["PlayerFriends"], "");
    }
    auto search = reader.Post("/cloud/db/query", {{"path", "users"}, {"order_by_child", "PlayerName"}, {"start_at", "Big07"}, {"limit", 10}});
    ASSERT_EQ(search.status, 200);
    ASSERT_FALSE(search.body["children"].empty());
    EXPECT_EQ(search.body["children"][0][1]["PlayerName"].get<std::string>().rfind("Big07", 0), 0u);
    for (const char* order : {"PhotonID", "PlayerFriends", "ImageURL"}) {
        auto refused = reader.Post("/cloud/db/query", {{"path", "users"}, {"order_by_child", order}, {"limit", 100}});
        EXPECT_EQ(refused.status, 400) << order;
    }
}

// The server killed with SIGKILL at random moments under writes from many clients: after each
// restart every acknowledged write is there (and at most the one write in flight beyond it).
TEST(CloudKill, EveryAcknowledgedWriteSurvivesASigkill) {
    const int kills = std::getenv("QUABON_SERVER_KILLS") ? std::atoi(std::getenv("QUABON_SERVER_KILLS")) : 20;
    constexpr int kClients = 20;
    ServerProcess server;
    struct Writer {
        std::unique_ptr<CloudClient> client;
        std::atomic<long> acked{0};
        std::atomic<long> attempted{0};
    };
    std::vector<Writer> writers(kClients);
    for (auto& w : writers) {
        w.client = std::make_unique<CloudClient>(server.port());
        ASSERT_TRUE(w.client->SignIn());
    }
    std::atomic<bool> writing{false};
    std::atomic<bool> done{false};
    std::atomic<int> busy{0};
    std::vector<std::thread> threads;
    for (auto& w : writers) {
        threads.emplace_back([&, writer = &w] {
            CloudClient client(server.port());
            client.uid = writer->client->uid;
            client.token = writer->client->token;
            while (!done) {
                if (!writing) {
                    std::this_thread::sleep_for(1ms);
                    continue;
                }
                ++busy;
                if (writing) {
                    long next = writer->acked + 1;
                    writer->attempted = next;
                    auto answer = client.Post("/cloud/db/update", {{"path", "users/" + client.uid}, {"children", {{"coinsCount", next}}}});
                    if (answer.status == 200) writer->acked = next;
                }
                --busy;
            }
        });
    }
    std::mt19937 random(12345);
    long total_acked = 0;
    for (int k = 0; k < kills && !HasFailure(); ++k) {
        writing = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 40)(random)));
        server.Kill();
        writing = false;
        while (busy > 0) std::this_thread::sleep_for(1ms);
        server.Restart();
        for (auto& w : writers) {
            auto read = w.client->Post("/cloud/db/get", {{"path", "users/" + w.client->uid + "/coinsCount"}});
            ASSERT_EQ(read.status, 200);
            long stored = read.body["value"].is_number() ? read.body["value"].get<long>() : 0;
            long acked = w.acked, attempted = w.attempted;
            ASSERT_TRUE(stored == acked || stored == attempted)
                << "kill " << k << ": stored " << stored << ", acknowledged " << acked << ", attempted " << attempted;
            w.acked = stored;  // a write in flight that made it counts from now on
        }
    }
    done = true;
    for (auto& t : threads) t.join();
    for (auto& w : writers) total_acked += w.acked;
    EXPECT_GT(total_acked, kills);  // the clients really wrote between the kills
}

}  // namespace
