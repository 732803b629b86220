// The writes into other players' records that the server makes for the caller, the leaderboard and
// the name search, against a real quabon-server.
#include <algorithm>
#include <atomic>
#include <barrier>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cloud_client.h"
#include "server_process.h"
#include "services/cloud/friend_lists.h"

namespace {

using nlohmann::json;

// Every test gets a fresh fixture and with it a ServerProcess of its own. Clients are locals of
// the test body, so they are destroyed before the server is.
class FriendsService : public ::testing::Test {
protected:
    // A signed-in player whose record holds the public fields, with `name`.
    std::unique_ptr<CloudClient> Player(const std::string& name, int credit = 0, json extra = json::object()) {
        auto client = std::make_unique<CloudClient>(server_.port());
        // EXPECT is used because ASSERT needs a function returning void; a failed sign-in is
        // recorded and the test runs on.
        EXPECT_TRUE(client->SignIn());
        json record = {{"PlayerName", name},       {"PlayerCredit", credit}, {"PlayerFriends", ""},
                       {"PendingRequests", ""},    {"SentRequests", ""},     {"ImageURL", ""},
                       {"PhotonID", client->uid},  {"ReceivedInvitation", ""}, {"InvitationReponse", ""},
                       {"coinsCount", 50}};
        // Keys in extra replace those of the same name and new ones are added.
        record.update(extra);
        EXPECT_EQ(client->Post("/cloud/db/set", {{"path", "users/" + client->uid}, {"value", record}}).status, 200);
        return client;
    }
    // The reader and the owner are separate arguments, so a test can look at one player's record
    // through another player's session.
    json Field(CloudClient& as, const std::string& uid, const std::string& field) {
        return as.Post("/cloud/db/get", {{"path", "users/" + uid + "/" + field}}).body["value"];
    }
    // A failed ASSERT here leaves only this helper, so the calling test still continues.
    void SetOwn(CloudClient& client, const std::string& field, const json& value) {
        ASSERT_EQ(client.Post("/cloud/db/set", {{"path", "users/" + client.uid + "/" + field}, {"value", value}}).status, 200);
    }

    ServerProcess server_;
};

TEST_F(FriendsService, AFriendRequestIsAppendedOnceAndNeverToOneselfOrAMissingPlayer) {
    auto a = Player("Ana"), b = Player("Bo");
    auto first = a->Post("/cloud/friends/request", {{"to", b->uid}});
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body["changed"], true);
    // A list of ids is one string with a semicolon after each id, the last one included.
    EXPECT_EQ(Field(*a, b->uid, "PendingRequests"), a->uid + ";");

    struct Case {
        const char* what;
        std::string to;
        int status;
    };
    // These run after the first request has been stored. Repeating it is no error: the answer is
    // 200 with "changed" false, while the other three are refused by status.
    const Case cases[] = {
        {"repeated", b->uid, 200},
        {"to oneself", a->uid, 400},
        {"to a missing player", "NoSuchPlayer0000000000000000", 404},
        {"to a bad id", "../users", 400},
    };
    for (const auto& c : cases) {
        auto answer = a->Post("/cloud/friends/request", {{"to", c.to}});
        EXPECT_EQ(answer.status, c.status) << c.what;
        if (answer.status == 200) { EXPECT_EQ(answer.body["changed"], false) << c.what; }
        // Both lists are read after each case, so a refused call that still wrote something, or a
        // request landing in the sender's own record, is caught.
        EXPECT_EQ(Field(*a, b->uid, "PendingRequests"), a->uid + ";") << c.what;
        EXPECT_EQ(Field(*a, a->uid, "PendingRequests"), "") << c.what;
    }
    // Between friends there is nothing to ask.
    auto c = Player("Cy");
    // The friendship is written in the asked player's record alone, and that is enough for the
    // request to change nothing.
    SetOwn(*c, "PlayerFriends", a->uid + ";");
    EXPECT_EQ(a->Post("/cloud/friends/request", {{"to", c->uid}}).body["changed"], false);
    EXPECT_EQ(Field(*a, c->uid, "PendingRequests"), "");
}

TEST_F(FriendsService, RequestsSentAtTheSameMomentAllArrive) {
    auto b = Player("Bo");
    constexpr int kSenders = 16;
    std::vector<std::unique_ptr<CloudClient>> senders;
    for (int i = 0; i < kSenders; ++i) senders.push_back(Player("Sender" + std::to_string(i)));
    // Each thread waits here until all sixteen have arrived, so the posts overlap as closely as
    // possible. The count must equal the number of threads: with fewer threads than that, they
    // would wait forever.
    std::barrier start(kSenders);
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    // The client pointer is copied into each lambda, while the barrier, the counter and the
    // receiver are captured by reference and stay alive until the joins below.
    for (auto& sender : senders)
        threads.emplace_back([&, client = sender.get()] {
            start.arrive_and_wait();
            if (client->Post("/cloud/friends/request", {{"to", b->uid}}).status != 200) ++refused;
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(refused, 0);
    // The order of arrival is not fixed, so only membership is checked. If two appends had read
    // the same old list, the later write would have dropped the other's id.
    auto pending = services::IdsOf(Field(*b, b->uid, "PendingRequests").get<std::string>());
    for (const auto& sender : senders)
        EXPECT_NE(std::find(pending.begin(), pending.end(), sender->uid), pending.end()) << "a request was lost";
}

TEST_F(FriendsService, OnlyTheAskedPlayerAcceptsOrRefusesAndThePairBecomesFriendsOnce) {
    auto a = Player("Ana"), b = Player("Bo"), c = Player("Cy");
    // The asker's SentRequests is what decides here: the others' PendingRequests stay empty and
    // the accept still succeeds.
    SetOwn(*a, "SentRequests", b->uid + ";" + c->uid + ";");
    // Not asked: nothing changes.
    auto d = Player("Dee");
    EXPECT_EQ(d->Post("/cloud/friends/accept", {{"from", a->uid}}).body["changed"], false);
    EXPECT_EQ(Field(*d, a->uid, "PlayerFriends"), "");

    EXPECT_EQ(b->Post("/cloud/friends/accept", {{"from", a->uid}}).body["changed"], true);
    // From a list of two ids, accepting removes only the accepter's and leaves the other request
    // open.
    EXPECT_EQ(Field(*b, a->uid, "SentRequests"), c->uid + ";");
    EXPECT_EQ(Field(*b, a->uid, "PlayerFriends"), b->uid + ";");
    // The first accept used up the entry in SentRequests, so the second finds nothing to answer.
    EXPECT_EQ(b->Post("/cloud/friends/accept", {{"from", a->uid}}).body["changed"], false);

    EXPECT_EQ(c->Post("/cloud/friends/refuse", {{"from", a->uid}}).body["changed"], true);
    EXPECT_EQ(Field(*c, a->uid, "SentRequests"), "");
    // One id in the list shows both that the repeated accept added no duplicate and that the
    // refusal added no friend.
    EXPECT_EQ(Field(*c, a->uid, "PlayerFriends"), b->uid + ";");
}

// A name is the sender's own stored one; whatever it holds, the entry splits into three fields.
class InvitationNames : public FriendsService, public ::testing::WithParamInterface<const char*> {};

TEST_P(InvitationNames, TheEntryCarriesTheSendersIdItsStoredNameAndTheLevelType) {
    std::string name = GetParam();
    auto a = Player(name), b = Player("Bo");
    auto refused = a->Post("/cloud/invitations/send", {{"to", b->uid}, {"level_type", "purple"}});
    EXPECT_EQ(refused.status, 403) << "invited by someone who is not a friend";
    // The invited player's list is the one that has to name the sender.
    SetOwn(*b, "PlayerFriends", a->uid + ";");
    EXPECT_EQ(a->Post("/cloud/invitations/send", {{"to", b->uid}, {"level_type", "green"}}).status, 400);
    // A name in the call is not a member the server takes.
    EXPECT_EQ(a->Post("/cloud/invitations/send", {{"to", b->uid}, {"level_type", "blue"}, {"name", "Mallory"}}).status, 400);
    ASSERT_EQ(a->Post("/cloud/invitations/send", {{"to", b->uid}, {"level_type", "purple"}}).status, 200);

    std::string received = Field(*b, b->uid, "ReceivedInvitation");
    // The three calls refused above must have left nothing behind, and the name must not have
    // added a separator, so exactly one entry is expected.
    ASSERT_EQ(std::count(received.begin(), received.end(), ';'), 1) << received;
    ASSERT_EQ(received.back(), ';');
    std::string entry = received.substr(0, received.size() - 1);
    // An entry is id, name and level type joined by two dashes. Finding the fields by the first
    // and the last dash relies on ids that hold no dash.
    ASSERT_EQ(std::count(entry.begin(), entry.end(), '-'), 2) << entry;
    EXPECT_EQ(entry.substr(0, entry.find('-')), a->uid);
    EXPECT_EQ(entry.substr(entry.rfind('-') + 1), "purple");
    // For an empty name the two dashes are adjacent, the length comes to 0 and the shown name is
    // empty.
    std::string shown = entry.substr(entry.find('-') + 1, entry.rfind('-') - entry.find('-') - 1);
    std::string expected;
    // Both separators are replaced by multi-byte lookalikes that contain neither separator byte,
    // so "Jean-Luc" keeps its look but no longer splits. Other bytes pass through unchanged.
    for (char ch : name) expected += ch == '-' ? "\xE2\x80\x90" : ch == ';' ? "\xCD\xBE" : std::string(1, ch);
    EXPECT_EQ(shown, expected);
}

// The fourth name imitates the end of one entry and the start of another; ";-;" is nothing but
// separators.
INSTANTIATE_TEST_SUITE_P(Names, InvitationNames,
                         ::testing::Values("Ana", "Jean-Luc", "semi;colon", "Eve-FAKEID-blue;FAKEID", ";-;", ""));

TEST_F(FriendsService, OnlyTheInvitedPlayerSendsTheNoAnswerAndOnlyOnce) {
    auto a = Player("Ana"), b = Player("Bo"), c = Player("Cy");
    SetOwn(*b, "PlayerFriends", a->uid + ";");
    // Being listed as friends is not enough: before an invitation is stored, declining changes
    // nothing.
    EXPECT_EQ(b->Post("/cloud/invitations/decline", {{"inviter", a->uid}}).body["changed"], false);
    EXPECT_EQ(Field(*a, a->uid, "InvitationReponse"), "");
    ASSERT_EQ(a->Post("/cloud/invitations/send", {{"to", b->uid}, {"level_type", "blue"}}).status, 200);
    EXPECT_EQ(c->Post("/cloud/invitations/decline", {{"inviter", a->uid}}).body["changed"], false);
    EXPECT_EQ(Field(*a, a->uid, "InvitationReponse"), "");
    EXPECT_EQ(b->Post("/cloud/invitations/decline", {{"inviter", a->uid}}).body["changed"], true);
    EXPECT_EQ(Field(*a, a->uid, "InvitationReponse"), "no");
    // The answer is cleared so that a second "no" would be visible; the first decline has already
    // used up the invitation.
    SetOwn(*a, "InvitationReponse", "");
    EXPECT_EQ(b->Post("/cloud/invitations/decline", {{"inviter", a->uid}}).body["changed"], false);
    EXPECT_EQ(Field(*a, a->uid, "InvitationReponse"), "");
}

// These are the keys the server fills in for callers in the tests above; a direct write by another
// player must get 403 for each.
TEST_F(FriendsService, AClientStillCannotWriteAnotherPlayersKeys) {
    auto a = Player("Ana"), b = Player("Bo");
    for (const char* field : {"PendingRequests", "ReceivedInvitation", "InvitationReponse", "PlayerFriends", "SentRequests"})
        EXPECT_EQ(a->Post("/cloud/db/set", {{"path", "users/" + b->uid + "/" + field}, {"value", "x;"}}).status, 403) << field;
}

TEST_F(FriendsService, TheLeaderboardIsTheHundredBestScoresInOrderWithPublicFieldsOnly) {
    // Scores 0..129, each once, in a scrambled order of sign-in.
    std::vector<std::unique_ptr<CloudClient>> players;
    std::map<int, std::string> uid_of_score;
    for (int i = 0; i < 130; ++i) {
        // 47 and 130 share no factor, so the scores run 0, 47, 94, 11 and so on, hitting each
        // value from 0 to 129 once. With no ties, the expected order is fully determined.
        int score = (i * 47) % 130;
        players.push_back(Player("P" + std::to_string(i), score));
        uid_of_score[score] = players.back()->uid;
    }
    // Taking the last 100 in rising order drops scores 0 to 29, so child 0 has score 30 and child
    // 99 has 129. Each child is a pair of id and record. The ASSERTs leave only this lambda.
    auto check = [&](const char* when) {
        auto answer = players[0]->Post("/cloud/db/query", {{"path", "users"}, {"order_by_child", "PlayerCredit"},
                                                           {"limit", 100}, {"limit_to_last", true}});
        ASSERT_EQ(answer.status, 200) << when;
        const auto& children = answer.body["children"];
        ASSERT_EQ(children.size(), 100u) << when;
        for (int k = 0; k < 100; ++k) {
            EXPECT_EQ(children[k][0], uid_of_score[30 + k]) << when << " at " << k;
            EXPECT_EQ(children[k][1]["PlayerCredit"], 30 + k) << when;
            // Player stores coinsCount in every record, so its absence here means the server left
            // it out of the answer.
            EXPECT_FALSE(children[k][1].contains("coinsCount")) << when << ": a private field was answered";
        }
    };
    check("first");
    // A change of score moves the player at once.
    auto lowest = std::find_if(players.begin(), players.end(), [&](const auto& p) { return p->uid == uid_of_score[0]; });
    // 1000 lies above the previous best of 129, so a query for the single last child must now give
    // this player.
    SetOwn(**lowest, "PlayerCredit", 1000);
    auto answer = players[0]->Post("/cloud/db/query", {{"path", "users"}, {"order_by_child", "PlayerCredit"},
                                                       {"limit", 1}, {"limit_to_last", true}});
    EXPECT_EQ(answer.body["children"][0][0], uid_of_score[0]);
    // A score never goes down by a write: the field goes, and the score starts again from nothing.
    ASSERT_EQ((*lowest)->Post("/cloud/db/remove", {{"path", "users/" + (*lowest)->uid + "/PlayerCredit"}}).status, 200);
    // With the score back at 0, uid_of_score is true again and the same check can be repeated
    // after the restart.
    SetOwn(**lowest, "PlayerCredit", 0);
    // The order is rebuilt from the stored records after a restart.
    server_.Restart();
    check("after a restart");
    // A limit of 100 was accepted above; one more is refused rather than cut down to 100.
    EXPECT_EQ(players[0]->Post("/cloud/db/query", {{"path", "users"}, {"order_by_child", "PlayerCredit"}, {"limit", 101}}).status, 400);
}

TEST_F(FriendsService, TheNameSearchStartsAtTheTextInByteOrderAndIsCapped) {
    auto me = Player("Zed");
    // In byte order these and the searcher sort as Bob, Sally, Sam, Samantha, Samson, Sb, Zed,
    // samuel, since capitals come before small letters. Starting at "Sam" skips the first two, and
    // the limit of 3 cuts off Sb and what follows. The clients are dropped at once, but their
    // records stay on the server.
    for (const char* name : {"Sam", "Sally", "samuel", "Samantha", "Bob", "Samson", "Sb"}) Player(name);
    auto answer = me->Post("/cloud/db/query", {{"path", "users"}, {"order_by_child", "PlayerName"}, {"start_at", "Sam"}, {"limit", 3}});
    ASSERT_EQ(answer.status, 200);
    std::vector<std::string> names;
    for (const auto& child : answer.body["children"]) names.push_back(child[1]["PlayerName"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Sam", "Samantha", "Samson"}));
}

}  // namespace
