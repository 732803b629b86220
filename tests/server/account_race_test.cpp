// An account's deletion against the account's own writes and against a kill: once answered, the
// account leaves nothing behind; cut short, it leaves an account that can delete again.
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/server/cloud_client.h"
#include "tests/server/server_process.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Another player's view of what an account left: its record and its picture.
struct Remains {
    bool record = false;
    bool picture = false;
};

// Reads as a signed-in observer, because the deleted account's own token is refused. A null value
// means no record. Any picture status other than 200 or 404 fails the test, so a server error
// isn't mistaken for a clean result.
Remains RemainsOf(CloudClient& observer, const std::string& uid) {
    Remains remains;
    auto record = observer.Post("/cloud/db/get", {{"path", "users/" + uid}});
    EXPECT_EQ(record.status, 200);
    remains.record = !record.body["value"].is_null();
    auto picture = observer.Post("/cloud/files/get", {{"path", "Image/" + uid}});
    EXPECT_TRUE(picture.status == 200 || picture.status == 404) << picture.status;
    remains.picture = picture.status == 200;
    return remains;
}

// Writes of the account's record and picture, as fast as they are answered.
void Write(int port, const std::string& uid, const std::string& token, std::atomic<bool>& stop) {
    // Each writer has connections of its own and reuses the account's token without signing in, so
    // all three write as the same player.
    CloudClient client(port);
    client.uid = uid;
    client.token = token;
    httplib::Client files("127.0.0.1", port);
    httplib::Headers headers{{"Authorization", "Bearer " + token}};
    // Answers are ignored on purpose: once the deletion wins, refusals are expected, and the loop
    // runs on until told to stop.
    for (int k = 0; !stop; ++k) {
        client.Post("/cloud/db/update", {{"path", "users/" + uid}, {"children", {{"PlayerName", "writer"}, {"coinsCount", k}}}});
        // The picture is sent as raw bytes with its path in the query, which CloudClient can't do
        // because it posts JSON.
        files.Post(("/cloud/files/put?path=Image/" + uid).c_str(), headers, "picture bytes", "application/octet-stream");
    }
}

TEST(AccountDeletion, AWriteThatLosesTheRaceIsRefusedAndNothingRemains) {
    ServerProcess server;
    CloudClient observer(server.port());
    ASSERT_TRUE(observer.SignIn());
    constexpr int kAccounts = 40;
    int left = 0;
    for (int n = 0; n < kAccounts; ++n) {
        CloudClient account(server.port());
        ASSERT_TRUE(account.SignIn());
        std::atomic<bool> stop{false};
        std::vector<std::thread> writers;
        for (int w = 0; w < 3; ++w) writers.emplace_back(Write, server.port(), account.uid, account.token, std::ref(stop));
        // The head start runs from 5 to 14 ms and repeats every ten accounts, so the deletion
        // meets the writers at different points.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + n % 10));
        auto deleted = account.Post("/cloud/auth/delete", json::object());
        stop = true;
        // Joined before anything is read, so no write is still on its way. It also comes before
        // the status check, which would otherwise return with threads running and end the process.
        for (auto& writer : writers) writer.join();
        ASSERT_EQ(deleted.status, 200);
        Remains remains = RemainsOf(observer, account.uid);
        // Adds 0 or 1, so an account that left both a record and a picture counts once.
        left += remains.record || remains.picture;
        // A write after the deletion is refused.
        EXPECT_EQ(account.Post("/cloud/db/update", {{"path", "users/" + account.uid}, {"children", {{"coinsCount", 1}}}}).status, 401);
    }
    EXPECT_EQ(left, 0) << left << " of " << kAccounts << " deleted accounts left a record or a picture";
}

TEST(AccountDeletion, AKillDuringDeletionsLeavesNoDataWithoutAnAccount) {
    ServerProcess server;
    // A fixed seed gives the same sequence of delays each run, though the exact moment of a kill
    // still varies.
    std::mt19937 random(7);
    int orphans = 0;
    for (int round = 0; round < 15 && !HasFailure(); ++round) {
        std::vector<std::unique_ptr<CloudClient>> accounts;
        for (int n = 0; n < 24; ++n) {
            auto account = std::make_unique<CloudClient>(server.port());
            ASSERT_TRUE(account->SignIn());
            // Record and picture are both confirmed before any deletion, so whatever is missing
            // later was removed and not merely unwritten.
            ASSERT_EQ(account->Post("/cloud/db/update", {{"path", "users/" + account->uid}, {"children", {{"PlayerName", "doomed"}}}}).status, 200);
            httplib::Client files("127.0.0.1", server.port());
            auto put = files.Post(("/cloud/files/put?path=Image/" + account->uid).c_str(),
                                  httplib::Headers{{"Authorization", "Bearer " + account->token}}, "picture", "application/octet-stream");
            ASSERT_TRUE(put && put->status == 200);
            accounts.push_back(std::move(account));
        }
        std::vector<std::thread> deletions;
        // The thread borrows the client; the vector keeps it alive until the join. The answer is
        // ignored because the kill may cut it off.
        for (auto& account : accounts)
            deletions.emplace_back([client = account.get()] { client->Post("/cloud/auth/delete", json::object()); });
        // Between 0.5 and 6 ms, meant to land while some of the 24 deletions are done and others
        // are not.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 6000)(random)));
        server.Kill();
        // Joined before the restart, so no late deletion reaches the new server and no client is
        // used by two threads.
        for (auto& deletion : deletions) deletion.join();
        server.Restart();
        CloudClient observer(server.port());
        ASSERT_TRUE(observer.SignIn());
        for (auto& account : accounts) {
            // An account that still signs in can delete what it has; one that does not must have left nothing.
            bool signs_in = account->Post("/cloud/db/get", {{"path", "users/" + account->uid}}).status == 200;
            Remains remains = RemainsOf(observer, account->uid);
            // Data with a working account is allowed, since that player can delete again; only
            // data nobody can sign in to counts.
            if (!signs_in && (remains.record || remains.picture)) ++orphans;
        }
    }
    EXPECT_EQ(orphans, 0) << orphans << " records or pictures outlived their account";
}

}  // namespace
