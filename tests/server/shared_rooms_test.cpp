// Two quabon-server processes sharing one Redis lobby: players of both meet, play and keep playing
// when one of the processes dies.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "redis_process.h"
#include "room_client.h"
#include "server_process.h"

namespace {

using namespace std::chrono_literals;

nlohmann::json CreateOp(const std::string& room, std::optional<int> type, bool visible = true) {
    nlohmann::json op = {{"op", "room.create"}, {"room", room}, {"visible", visible}, {"open", true}, {"max", 2}};
    if (type) op["type"] = *type;
    return op;
}

nlohmann::json JoinRandomOp(int type) { return {{"op", "room.join_random"}, {"type", type}, {"max", 2}}; }

ServerProcess::Options Shared(const RedisProcess& redis, const std::filesystem::path& data_from = {}) {
    ServerProcess::Options options;
    options.extra_args = {"--shared-rooms", redis.url()};
    options.data_from = data_from;
    return options;
}

// Until `ask` answers true, or a limit that only a fault reaches (what one process wrote reaches
// the other a moment later).
template <typename Ask>
bool Eventually(Ask ask, std::chrono::seconds limit = 20s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ask()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

class SharedRooms : public ::testing::Test {
protected:
    RedisProcess redis;
};

TEST_F(SharedRooms, ARandomMatchMeetsPlayersOfTwoProcessesWhoseMessagesCrossBothWays) {
    ServerProcess a(Shared(redis)), b(Shared(redis));
    RoomClient ann(a.port(), "Ann"), bob(b.port(), "Bob");
    ann.Send(CreateOp("Room71", 7));
    auto created = ann.Expect("room.joined");
    ASSERT_TRUE(created);
    ASSERT_TRUE(Eventually([&] {
        RoomClient probe(b.port(), "Probe");
        probe.Send(JoinRandomOp(8));
        return probe.Expect("room.join_random_failed").has_value();
    }));
    bob.Send(JoinRandomOp(7));
    auto joined = bob.Expect("room.joined");
    ASSERT_TRUE(joined);
    EXPECT_EQ((*joined)["room"], "Room71");
    EXPECT_EQ((*joined)["master"], (*created)["actor"]);
    ASSERT_EQ((*joined)["players"].size(), 2u);
    EXPECT_EQ((*joined)["players"][0]["name"], "Ann");
    EXPECT_EQ((*joined)["players"][1]["user"], bob.uid());
    auto entered = ann.Expect("room.entered");
    ASSERT_TRUE(entered);
    EXPECT_EQ((*entered)["player"]["name"], "Bob");

    // Both ways, in the order sent, each with its sender's number.
    for (int k = 1; k <= 5; ++k) ann.Rpc("SendCount", "others", {k});
    for (int k = 1; k <= 5; ++k) {
        auto got = bob.Expect("room.rpc");
        ASSERT_TRUE(got);
        EXPECT_EQ((*got)["args"][0], k);
        EXPECT_EQ((*got)["sender"], (*created)["actor"]);
    }
    bob.Rpc("LoadedGameScene", "master", {5, 6, "ABCDE", "a,b"});
    auto at_master = ann.Expect("room.rpc");
    ASSERT_TRUE(at_master);
    EXPECT_EQ((*at_master)["method"], "LoadedGameScene");
    EXPECT_EQ((*at_master)["sender"], (*joined)["actor"]);

    // The room's own process checks what the other's player sends.
    bob.Rpc("SendCount", "others", {"not a number"});
    auto refused = bob.Expect("room.refused");
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["op"], "room.rpc");
    // The room is full for everyone, wherever they look from.
    RoomClient cy(b.port(), "Cy");
    cy.Send(JoinRandomOp(7));
    EXPECT_TRUE(cy.Expect("room.join_random_failed"));

    // Leaving from the other process: the room hears it, and the leaver is free to play elsewhere.
    bob.Send({{"op", "room.leave"}});
    ASSERT_TRUE(bob.Expect("room.left"));
    auto left = ann.Expect("room.player_left");
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)["actor"], (*joined)["actor"]);
    bob.Send(CreateOp("Room72", 7));
    EXPECT_TRUE(bob.Expect("room.joined"));
    // A closed connection on the other process leaves the room too.
    RoomClient dee(b.port(), "Dee");
    dee.Send(JoinRandomOp(7));
    auto dee_joined = dee.Expect("room.joined");
    ASSERT_TRUE(dee_joined);
    std::string dee_room = (*dee_joined)["room"];
    RoomClient& host = dee_room == "Room71" ? ann : bob;
    ASSERT_TRUE(host.Expect("room.entered"));
    dee.Close();
    EXPECT_TRUE(host.Expect("room.player_left"));
}

// Accounts both processes know, as they would from one shared database: made on a first server
// whose data folder both start from.
class SharedAccounts : public SharedRooms {
protected:
    void SetUp() override { seed_ = std::make_unique<ServerProcess>(); }
    CloudClient Account(const std::string& name, const std::string& friends) {
        CloudClient account(seed_->port());
        EXPECT_TRUE(account.SignIn());
        EXPECT_EQ(account
                      .Post("/cloud/db/set", {{"path", "users/" + account.uid},
                                              {"value", {{"PlayerName", name}, {"PlayerFriends", friends}, {"ReceivedInvitation", ""}}}})
                      .status,
                  200);
        return account;
    }
    int Invite(CloudClient& inviter, const CloudClient& invited) {
        return inviter.Post("/cloud/invitations/send", {{"to", invited.uid}, {"level_type", "blue"}}).status;
    }
    // The two processes, once the accounts are made.
    void Start() {
        seed_->Stop();
        a_ = std::make_unique<ServerProcess>(Shared(redis, seed_->data_dir()));
        b_ = std::make_unique<ServerProcess>(Shared(redis, seed_->data_dir()));
    }
    ServerProcess& a() { return *a_; }
    ServerProcess& b() { return *b_; }

private:
    std::unique_ptr<ServerProcess> seed_, a_, b_;
};

TEST_F(SharedAccounts, AFriendRoomMadeOnOneProcessAdmitsItsInvitedFriendFromTheOtherOnly) {
    CloudClient inviter = Account("Ann", "");
    CloudClient invited = Account("Bo", inviter.uid + ";");
    CloudClient stranger = Account("Cy", "");
    ASSERT_EQ(Invite(inviter, invited), 200);
    Start();
    RoomClient ann(a().port(), inviter, "Ann"), bo(b().port(), invited, "Bo"), cy(b().port(), stranger, "Cy");
    ann.Send(CreateOp(inviter.uid, std::nullopt, false));
    ASSERT_TRUE(ann.Expect("room.joined"));
    // Only the invited friend enters, and only once; a stranger is refused by the room's process.
    cy.Send({{"op", "room.join"}, {"room", inviter.uid}});
    auto refused = cy.Expect("room.join_failed");
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["code"], 32764);
    bo.Send({{"op", "room.join"}, {"room", inviter.uid}});
    auto joined = bo.Expect("room.joined");
    ASSERT_TRUE(joined);
    EXPECT_EQ((*joined)["room"], inviter.uid);
    auto entered = ann.Expect("room.entered");
    ASSERT_TRUE(entered);
    EXPECT_EQ((*entered)["player"]["user"], invited.uid);
    ann.Rpc("SendCount", "others", {4});
    auto got = bo.Expect("room.rpc");
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)["args"][0], 4);
    // A room name is one room's across the processes.
    RoomClient copy(b().port(), inviter, "Ann");
    copy.Send(CreateOp(inviter.uid, std::nullopt, false));
    auto taken = copy.Expect("room.create_failed");
    ASSERT_TRUE(taken);
    EXPECT_EQ((*taken)["code"], 32766);
    // A name no process holds is no room.
    RoomClient dan(b().port(), "Dan");
    dan.Send({{"op", "room.join"}, {"room", "nobody-holds-this"}});
    auto missing = dan.Expect("room.join_failed");
    ASSERT_TRUE(missing);
    EXPECT_EQ((*missing)["code"], 32758);
}

TEST_F(SharedAccounts, AFriendOnlineOnOneProcessIsSeenOnlineFromTheOther) {
    CloudClient asker = Account("Ann", "");
    CloudClient friend_ = Account("Bo", asker.uid + ";");
    CloudClient unfriendly = Account("Cy", "");
    Start();
    auto online = [&](const std::string& uid) {
        RoomClient ann(b().port(), asker, "Ann");
        ann.Send({{"op", "room.friends"}, {"ids", {uid}}});
        auto status = ann.Expect("room.friends");
        return status && (*status)["status"][0]["online"] == true;
    };
    EXPECT_FALSE(online(friend_.uid));
    auto bo = std::make_unique<RoomClient>(a().port(), friend_, "Bo");
    RoomClient cy(a().port(), unfriendly, "Cy");
    EXPECT_TRUE(Eventually([&] { return online(friend_.uid); }));
    // Online, but not counting the asker among its friends: never told.
    EXPECT_FALSE(online(unfriendly.uid));
    bo.reset();
    EXPECT_TRUE(Eventually([&] { return !online(friend_.uid); }));
    // A process that dies takes its players' online marks along.
    bo = std::make_unique<RoomClient>(a().port(), friend_, "Bo");
    ASSERT_TRUE(Eventually([&] { return online(friend_.uid); }));
    a().Kill();
    EXPECT_TRUE(Eventually([&] { return !online(friend_.uid); }));
}

TEST_F(SharedRooms, AKilledProcessLeavesTheLobbyAndItsPlayersPlayOnTheOther) {
    ServerProcess a(Shared(redis));
    auto b = std::make_unique<ServerProcess>(Shared(redis));
    // Waiting on B: a random room, and a friend room.
    RoomClient bob(b->port(), "Bob"), bea(b->port(), "Bea");
    bob.Send(CreateOp("Room81", 8));
    ASSERT_TRUE(bob.Expect("room.joined"));
    bea.Send(CreateOp(bea.uid(), std::nullopt, false));
    ASSERT_TRUE(bea.Expect("room.joined"));
    // Playing: a player of A in a room of B.
    RoomClient host(b->port(), "Host"), ann(a.port(), "Ann");
    host.Send(CreateOp("Room91", 9));
    ASSERT_TRUE(host.Expect("room.joined"));
    ASSERT_TRUE(Eventually([&] {
        RoomClient probe(a.port(), "Probe");
        probe.Send(JoinRandomOp(10));
        return probe.Expect("room.join_random_failed").has_value();
    }));
    ann.Send(JoinRandomOp(9));
    ASSERT_TRUE(ann.Expect("room.joined"));

    b->Kill();
    // The player whose room was there is told and disconnected.
    auto gone = ann.Expect("error", 20s);
    ASSERT_TRUE(gone);
    // B's rooms leave the lobby: a random search and a join by name find nothing.
    EXPECT_TRUE(Eventually([&] {
        RoomClient probe(a.port(), "Probe");
        probe.Send(JoinRandomOp(8));
        auto failed = probe.Expect("room.join_random_failed", 1s);
        return failed && (*failed)["code"] == 32760;
    }));
    RoomClient probe(a.port(), "Probe");
    probe.Send({{"op", "room.join"}, {"room", bea.uid()}});
    auto missing = probe.Expect("room.join_failed");
    ASSERT_TRUE(missing);
    EXPECT_EQ((*missing)["code"], 32758);
    // B's players come back on A and play, in a room of B's old name.
    RoomClient bob_again(a.port(), "Bob"), ann_again(a.port(), "Ann");
    bob_again.Send(CreateOp("Room81", 8));
    ASSERT_TRUE(bob_again.Expect("room.joined"));
    ann_again.Send(JoinRandomOp(8));
    auto joined = ann_again.Expect("room.joined");
    ASSERT_TRUE(joined);
    EXPECT_EQ((*joined)["room"], "Room81");
    bob_again.Rpc("SendCount", "others", {2});
    auto got = ann_again.Expect("room.rpc");
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)["args"][0], 2);
}

TEST(SharedRoomsStart, AServerWhoseSharedLobbyDoesNotAnswerRefusesToStart) {
    for (const char* url : {"redis://127.0.0.1:1", "http://127.0.0.1:6379"}) {
        ServerProcess::Options options;
        options.extra_args = {"--shared-rooms", url};
        EXPECT_THROW(ServerProcess server(options), std::runtime_error) << url;
    }
}

}  // namespace
