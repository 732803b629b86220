// The remote cloud services against a real quabon-server, with two players in one process: each has
// its own secure store, HTTP client and live connection.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include "engine/headless_runner.h"
#include "services/cloud/cloud_backend.h"
#include "tests/server/server_process.h"

namespace services::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* kSenderToken = "push-sender-token-Hk3Lm9Qw2Zx7";

struct Player {
    Player(const std::filesystem::path& dir, const std::string& url)
        : secure(*platform::SecureStore::open(dir / "secure.json")), secure_file(dir / "secure.json") {
        http = std::make_unique<platform::HttpClient>();
        cloud = CloudBackend::open_remote(url, *http, secure);
    }
    ~Player() {
        cloud = CloudBackend{};  // the services go before the HTTP client they use
    }
    std::string uid() const { return cloud.auth->current_user()->uid; }
    LiveChannel& live() { return cloud.connection->live(); }

    platform::SecureStore secure;
    std::filesystem::path secure_file;
    std::unique_ptr<platform::HttpClient> http;
    CloudBackend cloud;
};

class RemoteCloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("quabon-remote-test-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_ / "a");
        std::filesystem::create_directories(dir_ / "b");
        ServerProcess::Options options;
        options.files = {{"social_credentials.json", R"({"facebook": {"fb-token-of-ana-0001": "fb-ana", "fb-token-of-bo-0002": "fb-bo"}})"}};
        server_ = std::make_unique<ServerProcess>(options);
        // The sender token is the operator's, in server.json beside the level generator's.
        std::ofstream(server_->data_dir() / "server.json")
            << "{\"level_generator_token\": \"" << ServerProcess::kTestToken << "\", \"push_sender_token\": \"" << kSenderToken << "\"}\n";
        server_->Restart();
        a_ = std::make_unique<Player>(dir_ / "a", server_->url());
        b_ = std::make_unique<Player>(dir_ / "b", server_->url());
    }
    void TearDown() override {
        a_.reset();
        b_.reset();
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Steps frames (with real time passing, for the network) until the result is in.
    template <typename T>
    const T& wait(const engine::AsyncResultPtr<T>& result) {
        EXPECT_FALSE(result->done()) << "answered inside the call";
        until([&] { return result->done(); });
        if (!result->done()) throw std::runtime_error("no answer within the time limit");
        return result->value();
    }
    bool until(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            runner_.Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    void sign_in(Player& p) {
        auto user = wait(p.cloud.auth->sign_in_anonymously());
        ASSERT_TRUE(user.ok()) << user.error().message;
    }
    json read(Player& p, const std::string& path) {
        auto value = wait(p.cloud.database->get_value(path));
        EXPECT_TRUE(value.ok()) << value.error().message;
        return value.ok() ? *value : json("unreadable");
    }
    void update(Player& p, const json& children) {
        auto status = wait(p.cloud.database->update_children("users/" + p.uid(), children));
        ASSERT_TRUE(status.ok()) << status.error().message;
    }

    std::filesystem::path dir_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<Player> a_, b_;
    engine::HeadlessRunner runner_;
};

TEST_F(RemoteCloudTest, OnePlayersRecordChangeReachesTheOthersListenerAsItsPublicSummary) {
    sign_in(*a_);
    sign_in(*b_);
    EXPECT_NE(a_->uid(), b_->uid());
    EXPECT_TRUE(a_->cloud.auth->current_user()->anonymous);

    std::vector<json> seen;
    auto id = b_->cloud.database->add_value_listener("users/" + a_->uid(), [&](const CloudDatabase::ValueResult& v) {
        if (v.ok()) seen.push_back(*v);
    });
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(until([&] { return !seen.empty(); }));
    EXPECT_TRUE(seen.back().is_null());

    update(*a_, {{"PlayerName", "Ana"}, {"PlayerCredit", 12}, {"coinsCount", 99}});
    ASSERT_TRUE(until([&] { return seen.back().is_object(); }));
    // Another player sees the public fields only.
    EXPECT_EQ(seen.back(), json::parse(R"({"PlayerName":"Ana","PlayerCredit":12})"));
    EXPECT_EQ(read(*a_, "users/" + a_->uid()), json::parse(R"({"PlayerName":"Ana","PlayerCredit":12,"coinsCount":99})"));
    EXPECT_EQ(read(*b_, "users/" + a_->uid() + "/PlayerName"), json("Ana"));
    EXPECT_FALSE(wait(b_->cloud.database->get_value("users/" + a_->uid() + "/coinsCount")).ok());

    // The leaderboard query: highest credits last, summaries only.
    update(*b_, {{"PlayerName", "Bo"}, {"PlayerCredit", 30}, {"coinsCount", 5}});
    auto board = wait(a_->cloud.database->query_children("users", {"PlayerCredit", std::nullopt, 100, true}));
    ASSERT_TRUE(board.ok()) << board.error().message;
    ASSERT_EQ(board->size(), 2u);
    EXPECT_EQ((*board)[0].first, a_->uid());
    EXPECT_EQ((*board)[1].second, json::parse(R"({"PlayerName":"Bo","PlayerCredit":30})"));

    b_->cloud.database->remove_value_listener(id);
    std::size_t count = seen.size();
    update(*a_, {{"PlayerName", "Ana2"}});
    runner_.Step(0.2);
    std::this_thread::sleep_for(100ms);
    runner_.Step();
    EXPECT_EQ(seen.size(), count);
}

TEST_F(RemoteCloudTest, ARefusedWriteChangesNothing) {
    sign_in(*a_);
    sign_in(*b_);
    update(*a_, {{"PlayerName", "Ana"}, {"PendingRequests", "x;"}});
    update(*b_, {{"PlayerName", "Bo"}});
    const std::string other = "users/" + a_->uid();
    const std::string own = "users/" + b_->uid();
    auto& db = *b_->cloud.database;
    struct Attempt {
        const char* what;
        engine::AsyncResultPtr<platform::Status> call;
    };
    std::vector<Attempt> attempts;
    attempts.push_back({"set another's record", db.set_value(other, {{"PlayerName", "Mallory"}})});
    attempts.push_back({"set another's field", db.set_value(other + "/PendingRequests", "y;")});
    attempts.push_back({"raw write another's record", db.set_raw_json(other, R"({"PlayerName":"M"})")});
    attempts.push_back({"update another's record", db.update_children(other, {{"PlayerName", "M"}})});
    attempts.push_back({"remove another's record", db.remove(other)});
    attempts.push_back({"write outside the records", db.set_value("leaderboard/top", 1)});
    attempts.push_back({"unknown member, with a good one", db.update_children(own, {{"PlayerName", "Bo2"}, {"Admin", true}})});
    attempts.push_back({"wrong type", db.update_children(own, {{"PlayerName", "Bo2"}, {"coinsCount", "many"}})});
    attempts.push_back({"int out of range", db.set_value(own + "/coinsCount", 4294967296LL)});
    attempts.push_back({"nested member", db.set_value(own + "/PlayerName/x", "a")});
    attempts.push_back({"too long", db.set_value(own + "/PlayerName", std::string(20000, 'a'))});
    attempts.push_back({"body too large", db.set_value(own + "/PlayerFriends", std::string(70000, 'a'))});
    for (auto& attempt : attempts) {
        ASSERT_TRUE(until([&] { return attempt.call->done(); })) << attempt.what;
        EXPECT_FALSE(attempt.call->value().ok()) << attempt.what;
    }
    EXPECT_EQ(read(*a_, other), json::parse(R"({"PlayerName":"Ana","PendingRequests":"x;"})"));
    EXPECT_EQ(read(*b_, own), json::parse(R"({"PlayerName":"Bo"})"));
    // Reads outside what a player may see are refused too.
    EXPECT_FALSE(wait(db.get_value("users")).ok());
    EXPECT_FALSE(wait(db.get_value("leaderboard")).ok());
}

TEST_F(RemoteCloudTest, APictureUploadedByOneIsDownloadedByTheOther) {
    sign_in(*a_);
    sign_in(*b_);
    std::string picture(CloudFileStore::kMaxFileBytes, '\0');
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 7);
    auto put = wait(a_->cloud.files->put_bytes("Image/" + a_->uid(), picture));
    ASSERT_TRUE(put.ok()) << put.error().message;
    auto got = wait(b_->cloud.files->get_bytes("Image/" + a_->uid(), CloudFileStore::kMaxFileBytes));
    ASSERT_TRUE(got.ok()) << got.error().message;
    EXPECT_EQ(*got, picture);
    EXPECT_FALSE(wait(b_->cloud.files->get_bytes("Image/" + a_->uid(), CloudFileStore::kMaxFileBytes - 1)).ok());
    // Nobody stores a picture under another's id.
    EXPECT_FALSE(wait(b_->cloud.files->put_bytes("Image/" + a_->uid(), "mine now")).ok());
    EXPECT_EQ(*wait(a_->cloud.files->get_bytes("Image/" + a_->uid(), CloudFileStore::kMaxFileBytes)), picture);
    EXPECT_FALSE(wait(b_->cloud.files->get_bytes("Image/" + b_->uid(), CloudFileStore::kMaxFileBytes)).ok());
}

TEST_F(RemoteCloudTest, AServerKilledBetweenTwoAcknowledgedWritesLosesNeither) {
    sign_in(*a_);
    update(*a_, {{"PlayerName", "Ana"}});
    update(*a_, {{"coinsCount", 77}});
    server_->Kill();
    EXPECT_FALSE(wait(a_->cloud.database->get_value("users/" + a_->uid())).ok());  // down: a failure, not a hang
    server_->Restart();
    EXPECT_EQ(read(*a_, "users/" + a_->uid()), json::parse(R"({"PlayerName":"Ana","coinsCount":77})"));
}

TEST_F(RemoteCloudTest, AListenerWhoseConnectionDroppedGetsWhatItMissed) {
    sign_in(*a_);
    sign_in(*b_);
    update(*a_, {{"PlayerName", "one"}});
    std::vector<json> seen;
    int failures = 0;
    b_->cloud.database->add_value_listener("users/" + a_->uid() + "/PlayerName", [&](const CloudDatabase::ValueResult& v) {
        if (v.ok()) seen.push_back(*v);
        else ++failures;
    });
    ASSERT_TRUE(until([&] { return !seen.empty() && seen.back() == "one"; }));
    int before = b_->live().connections_made();

    // The server goes away; while it is down and B is not connected, A's change waits in a restarted
    // server that B has not reached yet.
    server_->Kill();
    ASSERT_TRUE(until([&] { return failures > 0; }));
    EXPECT_FALSE(b_->live().connected());
    b_->live().set_token(std::nullopt);  // holds B off until A has written
    server_->Restart();
    update(*a_, {{"PlayerName", "two"}});
    update(*a_, {{"PlayerName", "three"}});
    b_->live().set_token(b_->cloud.connection->session()->token);
    ASSERT_TRUE(until([&] { return seen.back() == "three"; }));
    EXPECT_GT(b_->live().connections_made(), before);

    // A plain drop of the open connection: each listener hears of it once and the room service hears
    // "room.down" before the next "room.link"; the channel reconnects by itself and a later change
    // still arrives.
    std::vector<std::string> room_events;
    b_->live().set_room_handler([&](const json& event) { room_events.push_back(event.value("event", "")); });
    int failures_before_drop = failures;
    b_->live().drop_connection();
    ASSERT_TRUE(until([&] { return b_->live().connections_made() > before + 1 && b_->live().connected(); }));
    ASSERT_TRUE(until([&] { return failures > failures_before_drop && !room_events.empty() && room_events.back() == "room.link"; }))
        << "the listener did not hear that the connection dropped";
    EXPECT_EQ(failures, failures_before_drop + 1);
    EXPECT_EQ(room_events, (std::vector<std::string>{"room.down", "room.link"}));
    update(*a_, {{"PlayerName", "four"}});
    ASSERT_TRUE(until([&] { return seen.back() == "four"; }));
}

TEST_F(RemoteCloudTest, DeletingTheUserRemovesTheAccountItsRecordAndItsPicture) {
    sign_in(*a_);
    sign_in(*b_);
    std::string uid = a_->uid();
    std::string token = a_->cloud.connection->session()->token;
    update(*a_, {{"PlayerName", "Ana"}});
    ASSERT_TRUE(wait(a_->cloud.files->put_bytes("Image/" + uid, "png")).ok());
    auto deleted = wait(a_->cloud.auth->delete_user());
    ASSERT_TRUE(deleted.ok()) << deleted.error().message;
    EXPECT_FALSE(a_->cloud.auth->current_user());
    EXPECT_FALSE(a_->secure.get("cloud_remote.token"));
    EXPECT_TRUE(read(*b_, "users/" + uid).is_null());
    EXPECT_FALSE(wait(b_->cloud.files->get_bytes("Image/" + uid, 100)).ok());
    httplib::Client raw("127.0.0.1", server_->port());
    auto answer = raw.Post("/cloud/db/get", {{"Authorization", "Bearer " + token}}, R"({"path":"users/x"})", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 401);
    EXPECT_FALSE(wait(a_->cloud.auth->delete_user()).ok());  // nobody signed in now
    sign_in(*a_);
    EXPECT_NE(a_->uid(), uid);
}

TEST_F(RemoteCloudTest, OnlyTheServersCredentialInUseAnswerSendsALinkToTheOtherAccount) {
    sign_in(*a_);
    sign_in(*b_);
    std::string b_uid = b_->uid();
    update(*b_, {{"PlayerName", "Bo"}, {"Current_Level", 7}});
    SocialCredential ana{"facebook", "fb-token-of-ana-0001", ""};
    EXPECT_EQ(wait(a_->cloud.auth->link_with_credential(ana)).outcome, LinkOutcome::Linked);
    EXPECT_FALSE(a_->cloud.auth->current_user()->anonymous);

    // A refused credential and a server that cannot be reached are plain failures.
    EXPECT_EQ(wait(b_->cloud.auth->link_with_credential({"facebook", "not-a-real-token", ""})).outcome, LinkOutcome::Failed);
    EXPECT_EQ(wait(b_->cloud.auth->link_with_credential(ana)).outcome, LinkOutcome::CredentialInUse);
    server_->Kill();
    EXPECT_EQ(wait(b_->cloud.auth->link_with_credential(ana)).outcome, LinkOutcome::Failed);
    server_->Restart();
    // None of it touched B's account or record.
    EXPECT_EQ(b_->uid(), b_uid);
    EXPECT_EQ(read(*b_, "users/" + b_uid), json::parse(R"({"PlayerName":"Bo","Current_Level":7})"));

    auto back = wait(b_->cloud.auth->sign_in_with_credential(ana));
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back->uid, a_->uid());
    EXPECT_EQ(b_->uid(), a_->uid());
}

TEST_F(RemoteCloudTest, PushTokenAndMessagesArriveOnTheLiveConnection) {
    std::string token;
    std::vector<std::string> messages;
    a_->cloud.push->add_token_handler([&](const std::string& t) { token = t; });
    a_->cloud.push->add_message_handler([&](const PushMessage& m) { messages.push_back(m.data.at("text")); });
    sign_in(*a_);  // the token comes with the sign-in
    ASSERT_TRUE(until([&] { return !token.empty() && a_->live().connected(); }));
    httplib::Client raw("127.0.0.1", server_->port());
    json body = {{"token", token}, {"data", {{"text", "hello"}}}};
    auto refused = raw.Post("/cloud/push/send", {{"Authorization", "Bearer wrong-sender-token-123456"}}, body.dump(), "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    auto sent = raw.Post("/cloud/push/send", {{"Authorization", std::string("Bearer ") + kSenderToken}}, body.dump(), "application/json");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200) << sent->body;
    ASSERT_TRUE(until([&] { return !messages.empty(); }));
    EXPECT_EQ(messages, std::vector<std::string>{"hello"});
}

TEST_F(RemoteCloudTest, AnalyticsEventsReachTheServersSinkAndTheTokenNeverTheLog) {
    a_->cloud.analytics->log_event({"before_sign_in", {}, {}, {}});  // waits for the sign-in
    sign_in(*a_);
    a_->cloud.analytics->log_event({"finish_career_level", {{"Mode", "Career"}}, {{"Level_ID", 12}}, {{"f", 0.5}}});
    std::vector<std::pair<std::string, std::string>> rows;
    ASSERT_TRUE(until([&] {
        rows.clear();
        sqlite3* db = nullptr;
        sqlite3_open_v2((server_->data_dir() / "analytics.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name, parameters FROM events ORDER BY id", -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                  reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows.size() == 2;
    }));
    EXPECT_EQ(rows[0].first, "before_sign_in");
    EXPECT_EQ(rows[1].first, "finish_career_level");
    EXPECT_EQ(json::parse(rows[1].second), json::parse(R"({"strings":[["Mode","Career"]],"ints":[["Level_ID",12]],"floats":[["f",0.5]]})"));

    std::string token = a_->cloud.connection->session()->token;
    std::string secret = token.substr(token.find('.') + 1);
    EXPECT_EQ(server_->Log().find(secret), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(a_->secure_file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
}

}  // namespace
}  // namespace services::testing
