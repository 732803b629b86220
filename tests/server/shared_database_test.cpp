// Two quabon-server processes on one PostgreSQL (--database): a player signed in on one is known
// to the other, a write through one is heard by a listener on the other, and the server's own
// operations between players (friend requests, invitations) work across the two. And a SQLite data
// folder moved into PostgreSQL with `quabon-server migrate`.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "cloud_client.h"
#include "shared_players.h"
#include "shared_postgres.h"
#include "server_process.h"

namespace {

using nlohmann::json;
using sharedplayers::Field;
using sharedplayers::Player;
using sharedplayers::Through;

constexpr const char* kSenderToken = "push-sender-token-for-tests-Hq7Lm2Vx9Pw4Rk8Zc1Nb6";

class SharedDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        QUABON_NEED_POSTGRES(postgres);
        url_ = postgres->NewDatabase();
        ServerProcess::Options options;
        options.extra_args = {"--database", url_};
        options.write_config = false;
        options.files = {{"server.json", std::string("{\"level_generator_token\": \"") + ServerProcess::kTestToken +
                                             "\", \"push_sender_token\": \"" + kSenderToken + "\"}\n"}};
        a_ = std::make_unique<ServerProcess>(options);
        b_ = std::make_unique<ServerProcess>(options);
    }

    // The next value event of the listener, skipping others.
    static std::optional<json> NextValue(LiveClient& live) {
        while (auto event = live.Next(std::chrono::milliseconds(5000)))
            if ((*event)["event"] == "value") return event;
        return std::nullopt;
    }

    std::string url_;
    std::unique_ptr<ServerProcess> a_, b_;
};

// A push message sent through A reaches the player's live connection on B, with the device token
// registered through A; one too long to travel between processes is refused whole.
TEST_F(SharedDatabase, APushThroughOneProcessReachesTheUsersConnectionOnTheOther) {
    if (!a_) return;
    auto ana = Player(*a_, "Ana");
    auto registered = ana->Post("/cloud/push/register", json::object());
    ASSERT_EQ(registered.status, 200);
    std::string device = registered.body["token"];
    EXPECT_EQ(Through(*b_, *ana)->Post("/cloud/push/register", {{"token", device}}).body["token"], device)
        << "B knows the token A gave";
    LiveClient live(b_->port(), ana->token);
    live.Send({{"op", "listen"}, {"id", 1}, {"path", "users/" + ana->uid + "/coinsCount"}, {"version", 0}});
    ASSERT_TRUE(NextValue(live));  // the connection is open on B

    httplib::Client sender("127.0.0.1", a_->port());
    auto send = [&](const json& data) {
        return sender.Post("/cloud/push/send", {{"Authorization", std::string("Bearer ") + kSenderToken}},
                           json{{"token", device}, {"data", data}}.dump(), "application/json");
    };
    auto too_long = send({{"text", std::string(7500, 'x')}});
    ASSERT_TRUE(too_long);
    EXPECT_EQ(too_long->status, 413);
    auto sent = send({{"gift", "coins"}});
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 200);
    std::optional<json> message;
    while (auto event = live.Next(std::chrono::milliseconds(5000)))
        if ((*event)["event"] == "message") {
            message = event;
            break;
        }
    ASSERT_TRUE(message) << "the push sent through A did not reach the connection on B";
    EXPECT_EQ((*message)["data"], json({{"gift", "coins"}}));
}

// quabon-server with these arguments; its exit status.
int RunServer(std::vector<std::string> args) {
    args.insert(args.begin(), QUABON_SERVER_BINARY);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SharedDatabase, AWriteThroughOneProcessIsHeardByAListenerOnTheOther) {
    if (!a_) return;
    auto ana = Player(*a_, "Ana");
    auto ana_on_b = Through(*b_, *ana);
    EXPECT_EQ(Field(*ana_on_b, ana->uid, "PlayerName"), "Ana") << "the account and the record are shared";

    LiveClient live(b_->port(), ana->token);
    live.Send({{"op", "listen"}, {"id", 1}, {"path", "users/" + ana->uid + "/coinsCount"}, {"version", 0}});
    auto first = NextValue(live);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["value"], 50);
    for (int coins : {51, 52, 60}) {
        ASSERT_EQ(ana->Post("/cloud/db/set", {{"path", "users/" + ana->uid + "/coinsCount"}, {"value", coins}}).status, 200);
        auto heard = NextValue(live);
        ASSERT_TRUE(heard) << "the write through A was not heard on B";
        EXPECT_EQ((*heard)["value"], coins);
        EXPECT_GT((*heard)["version"].get<std::uint64_t>(), (*first)["version"].get<std::uint64_t>());
    }

    // A sign-out through one process ends the token on the other.
    ASSERT_EQ(ana->Post("/cloud/auth/signout", json::object()).status, 200);
    EXPECT_EQ(ana_on_b->Post("/cloud/db/get", {{"path", "users/" + ana->uid + "/coinsCount"}}).status, 401);
}

// An account deleted through A while it writes its record through B: once the deletion is
// answered, the record is gone from both processes and stays gone, and B refuses the account's
// writes as a deleted account's. A write may win the race or lose it, never land after the answer.
TEST_F(SharedDatabase, AWriteThroughOneProcessNeverOutlivesADeletionThroughTheOther) {
    if (!a_) return;
    auto observer = Player(*a_, "Observer");
    constexpr int kAccounts = 40;
    int left = 0;
    for (int n = 0; n < kAccounts; ++n) {
        auto account = Player(*a_, "Writer");
        std::atomic<bool> stop{false};
        std::atomic<int> failed{0};
        std::vector<std::thread> writers;
        for (int w = 0; w < 8; ++w)
            writers.emplace_back([&, port = b_->port()] {
                CloudClient client(port);
                client.uid = account->uid;
                client.token = account->token;
                for (int k = 0; !stop; ++k) {
                    int status = client.Post("/cloud/db/update", {{"path", "users/" + account->uid}, {"children", {{"PlayerName", "writer"}, {"coinsCount", k}}}}).status;
                    if (status != 200 && status != 401) ++failed;
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + n % 10));
        auto deleted = account->Post("/cloud/auth/delete", json::object());
        // Writes still going on after the answer must all be refused.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop = true;
        for (auto& writer : writers) writer.join();
        ASSERT_EQ(deleted.status, 200);
        EXPECT_EQ(failed, 0) << "a write through B was neither stored nor refused";
        auto record = [&](ServerProcess& server) {
            return !Through(server, *observer)->Post("/cloud/db/get", {{"path", "users/" + account->uid}}).body["value"].is_null();
        };
        bool on_a = record(*a_), on_b = record(*b_);
        left += on_a || on_b;
        EXPECT_EQ(Through(*b_, *account)->Post("/cloud/db/update", {{"path", "users/" + account->uid}, {"children", {{"coinsCount", 1}}}}).status,
                  401);
    }
    EXPECT_EQ(left, 0) << left << " of " << kAccounts << " accounts deleted through A kept a record written through B";
}

TEST_F(SharedDatabase, PlayersOnTwoProcessesBecomeFriendsAndAnswerInvitations) {
    if (!a_) return;
    auto ana = Player(*a_, "Ana");
    auto bo = Player(*b_, "Bo");
    LiveClient bo_live(b_->port(), bo->token);
    bo_live.Send({{"op", "listen"}, {"id", 1}, {"path", "users/" + bo->uid + "/PendingRequests"}, {"version", 0}});
    ASSERT_TRUE(NextValue(bo_live));

    auto asked = ana->Post("/cloud/friends/request", {{"to", bo->uid}});
    ASSERT_EQ(asked.status, 200);
    EXPECT_EQ(asked.body["changed"], true);
    auto heard = NextValue(bo_live);
    ASSERT_TRUE(heard) << "Bo's process did not hear the request made through Ana's";
    EXPECT_EQ((*heard)["value"], ana->uid + ";");
    // The asker keeps its own list of those it asked, as the game does.
    ASSERT_EQ(ana->Post("/cloud/db/set", {{"path", "users/" + ana->uid + "/SentRequests"}, {"value", bo->uid + ";"}}).status, 200);

    EXPECT_EQ(bo->Post("/cloud/friends/accept", {{"from", ana->uid}}).body["changed"], true);
    EXPECT_EQ(Field(*ana, ana->uid, "PlayerFriends"), bo->uid + ";");
    // The one who accepts keeps its own side, as the game does.
    ASSERT_EQ(bo->Post("/cloud/db/update", {{"path", "users/" + bo->uid},
                                            {"children", {{"PlayerFriends", ana->uid + ";"}, {"PendingRequests", ""}}}})
                  .status,
              200);
    EXPECT_EQ(Field(*ana, bo->uid, "PlayerFriends"), ana->uid + ";");

    // An invitation delivered through A is answered through B, once.
    ASSERT_EQ(ana->Post("/cloud/invitations/send", {{"to", bo->uid}, {"level_type", "blue"}}).status, 200);
    EXPECT_EQ(bo->Post("/cloud/invitations/decline", {{"inviter", ana->uid}}).body["changed"], true);
    EXPECT_EQ(Field(*ana, ana->uid, "InvitationReponse"), "no");
    ASSERT_EQ(ana->Post("/cloud/db/set", {{"path", "users/" + ana->uid + "/InvitationReponse"}, {"value", ""}}).status, 200);
    auto again = Through(*a_, *bo);
    EXPECT_EQ(again->Post("/cloud/invitations/decline", {{"inviter", ana->uid}}).body["changed"], false);
}

// The social network's stand-in is shared too: accounts made through A log in through B, with
// the friends the command line made on the database.
TEST_F(SharedDatabase, SocialNetworkAccountsMadeOnOneProcessLogInOnTheOther) {
    if (!a_) return;
    CloudClient admin(a_->port());
    admin.token = a_->AdminToken();
    ASSERT_EQ(admin.Post("/social/admin/add-user", {{"name", "ana"}, {"password", "pw-ana-1"}}).status, 200);
    ASSERT_EQ(admin.Post("/social/admin/add-user", {{"name", "bo"}, {"password", "pw-bo-1"}}).status, 200);
    ASSERT_EQ(RunServer({"social", "add-friend", "ana", "bo", "--database", url_}), 0);
    CloudClient on_b(b_->port());
    auto login = on_b.Post("/social/login", {{"name", "ana"}, {"password", "pw-ana-1"}});
    ASSERT_EQ(login.status, 200);
    EXPECT_EQ(on_b.Post("/social/login", {{"name", "ana"}, {"password", "wrong"}}).status, 401);
    httplib::Client graph("127.0.0.1", a_->port());
    auto friends = graph.Get("/social/graph/me/friends?fields=id,name",
                             httplib::Headers{{"Authorization", "Bearer " + login.body["access_token"].get<std::string>()}});
    ASSERT_TRUE(friends);
    ASSERT_EQ(friends->status, 200) << "a token from B's log-in is A's too";
    auto data = json::parse(friends->body)["data"];
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]["name"], "bo");
}

TEST_F(SharedDatabase, ASqliteDataFolderMovesIntoPostgresWithItsPlayersAndVersions) {
    if (!a_) return;
    QUABON_NEED_POSTGRES(postgres);
    std::string url = postgres->NewDatabase();
    ServerProcess embedded;
    auto ana = Player(embedded, "Ana");
    auto bo = Player(embedded, "Bo");
    ASSERT_EQ(ana->Post("/cloud/friends/request", {{"to", bo->uid}}).status, 200);
    ASSERT_EQ(ana->Post("/cloud/invitations/send", {{"to", bo->uid}, {"level_type", "blue"}}).status, 403) << "not friends";
    std::uint64_t version = 0;
    {
        LiveClient live(embedded.port(), bo->token);
        live.Send({{"op", "listen"}, {"id", 1}, {"path", "users/" + bo->uid}, {"version", 0}});
        auto value = NextValue(live);
        ASSERT_TRUE(value);
        version = (*value)["version"];
    }
    embedded.Stop();

    ASSERT_EQ(RunServer({"migrate", "--data-dir", embedded.data_dir().string(), "--database", url}), 0);
    EXPECT_EQ(RunServer({"migrate", "--data-dir", embedded.data_dir().string(), "--database", url}), 1)
        << "a database that holds a cloud is not migrated into";
    EXPECT_EQ(RunServer({"migrate", "--data-dir", embedded.data_dir().string()}), 2) << "no database named";

    ServerProcess::Options options;
    options.extra_args = {"--database", url};
    ServerProcess moved(options);
    auto ana_now = Through(moved, *ana);
    EXPECT_EQ(Field(*ana_now, ana->uid, "PlayerName"), "Ana") << "the token still signs Ana in";
    EXPECT_EQ(Field(*ana_now, bo->uid, "PendingRequests"), ana->uid + ";");
    LiveClient live(moved.port(), bo->token);
    live.Send({{"op", "listen"}, {"id", 1}, {"path", "users/" + bo->uid}, {"version", version}});
    ASSERT_EQ(ana_now->Post("/cloud/db/set", {{"path", "users/" + ana->uid + "/coinsCount"}, {"value", 7}}).status, 200);
    ASSERT_EQ(Through(moved, *bo)->Post("/cloud/db/set", {{"path", "users/" + bo->uid + "/coinsCount"}, {"value", 8}}).status, 200);
    auto heard = NextValue(live);
    ASSERT_TRUE(heard);
    EXPECT_EQ((*heard)["value"]["coinsCount"], 8) << "a listener that saw the old version hears only what is new";
    EXPECT_GT((*heard)["version"].get<std::uint64_t>(), version) << "versions go on from the migrated ones";
}

}  // namespace
