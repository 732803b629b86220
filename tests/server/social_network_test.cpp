// The social network that quabon-server hosts: accounts made from the command line and the
// admin calls, the log-in, the graph answers the game parses, and the cloud's check of its tokens.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "cloud_client.h"
#include "server_process.h"
#include "social_command.h"

namespace {

using nlohmann::json;

// gtest builds the fixture anew for each test, so each gets its own server process. The guessing
// test counts on that: its exact number of refusals needs failure counts that start at zero.
class SocialNetwork : public ::testing::Test {
protected:
    // An empty token sends no Authorization header at all. Without an answer the call comes back
    // as a default CloudCall, and a body that is not JSON becomes a discarded value instead of
    // throwing, so tests can still check the status.
    CloudCall Graph(const std::string& path, const std::string& token) {
        httplib::Client http("127.0.0.1", server_.port());
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        auto answer = http.Get(path, headers);
        CloudCall call;
        if (!answer) return call;
        call.status = answer->status;
        call.body = json::parse(answer->body, nullptr, false);
        return call;
    }
    // Any status but 200 gives an empty string, so a wrong password and a held-back log-in look
    // alike here; tests that must tell 401 from 429 post to the log-in themselves.
    std::string LogIn(const std::string& name, const std::string& password) {
        CloudClient client(server_.port());
        auto answer = client.Post("/social/login", {{"name", name}, {"password", password}});
        return answer.status == 200 ? answer.body["access_token"].get<std::string>() : "";
    }
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failure
    // the test goes on, with an empty id if the answer has none.
    std::string AddUser(const std::string& name, const std::string& password) {
        CloudClient admin(server_.port());
        admin.token = server_.AdminToken();
        auto answer = admin.Post("/social/admin/add-user", {{"name", name}, {"password", password}});
        EXPECT_EQ(answer.status, 200) << name;
        return answer.body.value("id", "");
    }

    ServerProcess server_;
};

TEST_F(SocialNetwork, ACommandLineAccountLogsInWithThePasswordItPrintedAndIsStoredHashed) {
    auto [status, out] = SocialCommand(server_, {"add-user", "ana"});
    ASSERT_EQ(status, 0) << out;
    auto line = out.find("password ");
    ASSERT_NE(line, std::string::npos) << out;
    std::string password = out.substr(line + 9, out.find('\n', line) - line - 9);
    // Exit status 1 is for a well-formed command that is refused, 2 for one whose name is missing.
    EXPECT_EQ(SocialCommand(server_, {"add-user", "ana"}).first, 1) << "a name is one account";
    EXPECT_EQ(SocialCommand(server_, {"add-user"}).first, 2);

    // The account was written by a separate process while the server was running, so this also
    // shows that the server sees it without a restart.
    EXPECT_NE(LogIn("ana", password), "");
    EXPECT_EQ(LogIn("ana", password + "x"), "");
    EXPECT_EQ(LogIn("nobody", password), "");

    // Searches the raw bytes of the database file, so the password would be found in whichever
    // table or column it had been put.
    std::ifstream db(server_.data_dir() / "social.db", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(db)), {});
    EXPECT_EQ(bytes.find(password), std::string::npos) << "the password is stored in the clear";
    EXPECT_EQ(server_.Log().find(password), std::string::npos);
}

// The admin calls answer only with the server's own admin token, whoever the peer is; the token is
// the one the command line reads from the data folder, and server.json stays the server's alone.
TEST_F(SocialNetwork, TheAdminCallsNeedTheAdminTokenOfTheDataFolder) {
    CloudClient stranger(server_.port());
    EXPECT_EQ(stranger.Post("/social/admin/add-user", {{"name", "mallory"}, {"password", "pw-m-1"}}).status, 401);
    stranger.token = "not-the-admin-token-at-all-0123456789";
    EXPECT_EQ(stranger.Post("/social/admin/add-user", {{"name", "mallory"}, {"password", "pw-m-1"}}).status, 401);
    // Neither name has an account here, and an admin naming an unknown account gets 404, so 401
    // shows that the token is checked before the names.
    EXPECT_EQ(stranger.Post("/social/admin/add-friend", {{"a", "mallory"}, {"b", "ana"}}).status, 401);
    auto [status, printed] = SocialCommand(server_, {"admin-token"});
    ASSERT_EQ(status, 0);
    std::string token = printed.substr(0, printed.find('\n'));
    ASSERT_GE(token.size(), 16u);
    EXPECT_EQ(token, server_.AdminToken());
    CloudClient admin(server_.port());
    admin.token = token;
    EXPECT_EQ(admin.Post("/social/admin/add-user", {{"name", "mallory"}, {"password", "pw-m-1"}}).status, 200);
    struct stat info {};
    ASSERT_EQ(stat((server_.data_dir() / "server.json").c_str(), &info), 0);
    // The mask drops the file-type bits and keeps the permissions: 0600 is read and write for the
    // owner, nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(server_.Log().find(token), std::string::npos);
}

// Failed log-ins are held back per name and per address: a guesser gets 429, even with the right
// password, once past the limit.
TEST_F(SocialNetwork, PasswordGuessesAreLimitedPerNameAndPerAddress) {
    AddUser("ana", "pw-ana-1");
    CloudClient guesser(server_.port());
    int refused = 0;
    // Each comparison adds 0 or 1. Of 12 wrong guesses the first 10 are answered as failures and
    // the last 2 get 429, so changing the per-name limit changes the count expected below.
    for (int guess = 0; guess < 12; ++guess)
        refused += guesser.Post("/social/login", {{"name", "ana"}, {"password", "guess-" + std::to_string(guess)}}).status == 429;
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(guesser.Post("/social/login", {{"name", "ana"}, {"password", "pw-ana-1"}}).status, 429);
    // Other names from the same address: the address's limit comes next.
    int address_refused = 0;
    // Each name is tried once, so no name can reach its own limit and a 429 here can only come
    // from the address. The exact guess at which it starts is left open.
    for (int guess = 0; guess < 25; ++guess)
        address_refused += guesser.Post("/social/login", {{"name", "name" + std::to_string(guess)}, {"password", "x"}}).status == 429;
    EXPECT_GT(address_refused, 0);
    AddUser("bo", "pw-bo-2");
    // This name has no failed log-in and the password is right, so the address alone causes the
    // refusal. Making the account just before still worked: the admin call is not held back with
    // the log-ins.
    EXPECT_EQ(guesser.Post("/social/login", {{"name", "bo"}, {"password", "pw-bo-2"}}).status, 429);
}

TEST_F(SocialNetwork, TheGraphAnswersTheProfileAndTheFriendsInTheOrderTheyWereMade) {
    std::string ana = AddUser("ana", "pw-ana-1"), bo = AddUser("bo", "pw-bo-2"), cy = AddUser("cy, the third", "pw-cy-3");
    AddUser("dee", "pw-dee-4");
    // Friendships are made in the opposite order to the accounts, cy before bo, so the list
    // checked below cannot pass by following account order. They also come by both routes, command
    // line and admin call, with ana once as the first name and once as the second. The comma in
    // cy's name must survive both the command line and the graph.
    ASSERT_EQ(SocialCommand(server_, {"add-friend", "ana", "cy, the third"}).first, 0);
    CloudClient admin(server_.port());
    admin.token = server_.AdminToken();
    ASSERT_EQ(admin.Post("/social/admin/add-friend", {{"a", "bo"}, {"b", "ana"}}).status, 200);
    EXPECT_EQ(admin.Post("/social/admin/add-friend", {{"a", "ana"}, {"b", "ana"}}).status, 404);
    EXPECT_EQ(admin.Post("/social/admin/add-friend", {{"a", "ana"}, {"b", "zed"}}).status, 404);

    std::string token = LogIn("ana", "pw-ana-1");
    auto me = Graph("/social/graph/me?fields=name,gender", token);
    ASSERT_EQ(me.status, 200);
    EXPECT_EQ(me.body["id"], ana);
    EXPECT_EQ(me.body["name"], "ana");

    auto friends = Graph("/social/graph/me/friends?fields=id,name,picture.height(150).width(150)", token);
    ASSERT_EQ(friends.status, 200);
    const auto& data = friends.body["data"];
    // Two, not three: dee has an account but was never made a friend.
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0]["id"], cy);
    EXPECT_EQ(data[0]["name"], "cy, the third");
    EXPECT_EQ(data[1]["id"], bo);
    // The size asked for in the fields expression comes back as the query of an absolute address
    // on this server.
    EXPECT_EQ(data[0]["picture"]["data"]["url"], server_.url("/social/graph/" + cy + "/picture?height=150&width=150"));

    auto refused = Graph("/social/graph/me", "not-a-token");
    EXPECT_EQ(refused.status, 401);
    EXPECT_TRUE(refused.body["error"]["message"].is_string());
    // Asked without a token, yet the answer is 404 and not 401: the picture path does not demand a
    // log-in.
    EXPECT_EQ(Graph("/social/graph/" + ana + "/picture?type=large", "").status, 404) << "an account without a picture";
}

TEST_F(SocialNetwork, TheCloudSignsInWithAnAccessTokenOfTheNetworkOnly) {
    AddUser("ana", "pw-ana-1");
    std::string token = LogIn("ana", "pw-ana-1");
    CloudClient client(server_.port());
    auto first = client.Post("/cloud/auth/credential", {{"provider", "facebook"}, {"access_token", token}});
    ASSERT_EQ(first.status, 200);
    auto again = client.Post("/cloud/auth/credential", {{"provider", "facebook"}, {"access_token", LogIn("ana", "pw-ana-1")}});
    EXPECT_EQ(again.body["uid"], first.body["uid"]) << "one network account is one cloud account";
    // One added character makes it a token the network never issued.
    EXPECT_EQ(client.Post("/cloud/auth/credential", {{"provider", "facebook"}, {"access_token", token + "0"}}).status, 401);

    CloudClient logout(server_.port());
    logout.token = token;
    logout.Post("/social/logout", json::object());
    // The same token signed in with 200 above, so the logout is what ended it. The logout's own
    // status is not checked; this refusal is the proof that it worked.
    EXPECT_EQ(client.Post("/cloud/auth/credential", {{"provider", "facebook"}, {"access_token", token}}).status, 401)
        << "a token logged out still signs in";
}

}  // namespace
