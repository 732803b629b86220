#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "room_client.h"
#include "server_process.h"
#include "shared_server.h"

namespace {

nlohmann::json CreateOp(const std::string& room, std::optional<int> type, bool visible = true) {
    nlohmann::json op = {{"op", "room.create"}, {"room", room}, {"visible", visible}, {"open", true}, {"max", 2}};
    if (type) op["type"] = *type;
    return op;
}

class RoomService : public WithSharedServer<> {
protected:
    // The player's stored record: its name and its friend list.
    static void Record(RoomClient& player, const std::string& name, const std::string& friends) {
        ASSERT_EQ(player.cloud()
                      .Post("/cloud/db/set", {{"path", "users/" + player.uid()},
                                              {"value", {{"PlayerName", name}, {"PlayerFriends", friends}, {"ReceivedInvitation", ""}}}})
                      .status,
                  200);
    }
    static int Invite(RoomClient& inviter, RoomClient& invited) {
        return inviter.cloud().Post("/cloud/invitations/send", {{"to", invited.uid()}, {"level_type", "blue"}}).status;
    }
    // A in a random room of `type` it created, B joined by a random search.
    void Pair(RoomClient& a, RoomClient& b, const std::string& room, int type) {
        a.Send(CreateOp(room, type));
        ASSERT_TRUE(a.Expect("room.joined"));
        b.Send({{"op", "room.join_random"}, {"type", type}, {"max", 2}});
        auto joined = b.Expect("room.joined");
        ASSERT_TRUE(joined);
        ASSERT_EQ((*joined)["room"], room);
        ASSERT_TRUE(a.Expect("room.entered"));
    }
};

TEST_F(RoomService, ARandomSearchMeetsOnlyARoomOfItsTypeWhoseCreatorIsMaster) {
    RoomClient a(server().port(), "Ann"), b(server().port(), "Bob");
    a.Send(CreateOp("Room61", 6));
    auto created = a.Expect("room.joined");
    ASSERT_TRUE(created);
    b.Send({{"op", "room.join_random"}, {"type", 5}, {"max", 2}});
    auto failed = b.Expect("room.join_random_failed");
    ASSERT_TRUE(failed);
    EXPECT_EQ((*failed)["code"], 32760);
    b.Send({{"op", "room.join_random"}, {"type", 6}, {"max", 2}});
    auto joined = b.Expect("room.joined");
    ASSERT_TRUE(joined);
    EXPECT_EQ((*joined)["room"], "Room61");
    EXPECT_EQ((*joined)["master"], (*created)["actor"]);
    EXPECT_NE((*joined)["actor"], (*created)["actor"]);
    ASSERT_EQ((*joined)["players"].size(), 2u);
    EXPECT_EQ((*joined)["players"][0]["name"], "Ann");
    EXPECT_EQ((*joined)["players"][0]["user"], a.uid());
    auto entered = a.Expect("room.entered");
    ASSERT_TRUE(entered);
    EXPECT_EQ((*entered)["player"]["name"], "Bob");
    // Full: a third player finds nothing by random and is turned away by name.
    RoomClient c(server().port());
    c.Send({{"op", "room.join_random"}, {"type", 6}, {"max", 2}});
    EXPECT_TRUE(c.Expect("room.join_random_failed"));
    c.Send({{"op", "room.join"}, {"room", "Room61"}});
    auto full = c.Expect("room.join_failed");
    ASSERT_TRUE(full);
    EXPECT_EQ((*full)["code"], 32765);
}

TEST_F(RoomService, AFriendRoomIsHiddenFromRandomSearchesAndAdmitsOnlyItsInvitedFriendOnce) {
    RoomClient inviter(server().port()), friend_(server().port()), stranger(server().port());
    // The friend counts the inviter among its friends, so the server delivers the invitation.
    Record(inviter, "Ann", "");
    Record(friend_, "Bo", inviter.uid() + ";");
    Record(stranger, "Cy", inviter.uid() + ";");
    stranger.Send(CreateOp(inviter.uid(), std::nullopt, false));
    EXPECT_TRUE(stranger.Expect("room.create_failed")) << "nobody opens another player's friend room";
    inviter.Send(CreateOp(inviter.uid(), std::nullopt, false));
    ASSERT_TRUE(inviter.Expect("room.joined"));
    stranger.Send({{"op", "room.join_random"}, {"type", 0}, {"max", 2}});
    EXPECT_TRUE(stranger.Expect("room.join_random_failed"));
    ASSERT_EQ(Invite(inviter, friend_), 200);
    // The room's name is public: a stranger who knows it, even one the inviter invited another
    // time and who declined, is turned away and takes no seat.
    ASSERT_EQ(Invite(inviter, stranger), 200);
    ASSERT_EQ(stranger.cloud().Post("/cloud/invitations/decline", {{"inviter", inviter.uid()}}).status, 200);
    stranger.Send({{"op", "room.join"}, {"room", inviter.uid()}});
    auto refused = stranger.Expect("room.join_failed");
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["code"], 32764);
    friend_.Send({{"op", "room.join"}, {"room", inviter.uid()}});
    EXPECT_TRUE(friend_.Expect("room.joined")) << "the invited friend still finds its seat";
    friend_.Send(CreateOp("Room5", 5));
    EXPECT_TRUE(friend_.Expect("room.create_failed")) << "no second room from inside a room";
    // The invitation is answered by entering: leaving and coming back needs a new one.
    friend_.Send({{"op", "room.leave"}});
    ASSERT_TRUE(friend_.Expect("room.left"));
    friend_.Send({{"op", "room.join"}, {"room", inviter.uid()}});
    EXPECT_TRUE(friend_.Expect("room.join_failed"));
    ASSERT_EQ(Invite(inviter, friend_), 200);
    friend_.Send({{"op", "room.join"}, {"room", inviter.uid()}});
    EXPECT_TRUE(friend_.Expect("room.joined"));
}

TEST_F(RoomService, MatchMessagesReachTheirTargetsUnchanged) {
    RoomClient a(server().port()), b(server().port()), other_a(server().port()), other_b(server().port());
    Pair(a, b, "Room100", 7);
    Pair(other_a, other_b, "Room101", 7);
    struct Case {
        const char* method;
        const char* target;
        nlohmann::json args;
    };
    const std::vector<Case> cases = {
        {"GetOpponentName", "others", {"Ann", {{"bytes", "iVBORw=="}}}},
        {"SendCount", "others", {3}},
        {"RecieveTileCode", "others", {"2,4"}},
        {"RecieveEmojee", "others", {6}},
        {"FinishGame", "others", {"Defeat"}},
        {"SendInvitaion", "others", {"uid-1"}},
        {"Reject", "others", nlohmann::json::array()},
        {"CreatePlayer", "all", {8, 5, 6, "ABCDE", "a,b"}},
        {"Rematch", "all", {5, 6, "ABCDE", "a,b", 2}},
    };
    for (const Case& c : cases) {
        a.Rpc(c.method, c.target, c.args);
        auto got = b.Expect("room.rpc");
        ASSERT_TRUE(got) << c.method;
        EXPECT_EQ((*got)["method"], c.method);
        EXPECT_EQ((*got)["args"], c.args) << c.method;
    }
    // To the master: from B it reaches A; from A (the master) it comes back to A alone.
    b.Rpc("LoadedGameScene", "master", {5, 6, "ABCDE", "a,b"});
    auto at_master = a.Expect("room.rpc");
    ASSERT_TRUE(at_master);
    EXPECT_EQ((*at_master)["method"], "LoadedGameScene");
    a.Rpc("LoadedGameScene", "master", {5, 6, "XYZ", "x"});
    auto own = a.Expect("room.rpc");
    ASSERT_TRUE(own);
    EXPECT_EQ((*own)["args"][2], "XYZ");
    // Neither "all" nor "others" came back to the sender, and the other room heard nothing.
    a.Rpc("SendCount", "others", {9});
    auto next_at_b = b.Expect("room.rpc");
    ASSERT_TRUE(next_at_b);
    EXPECT_EQ((*next_at_b)["args"][0], 9);
    EXPECT_FALSE(a.Expect("room.rpc", std::chrono::milliseconds(200)));
    EXPECT_FALSE(other_b.Expect("room.rpc", std::chrono::milliseconds(200)));
}

struct BadMessage {
    const char* label;
    const char* method;
    const char* target;
    nlohmann::json args;
};

class RoomRefusals : public RoomService, public ::testing::WithParamInterface<BadMessage> {};

TEST_P(RoomRefusals, ABadMatchMessageIsRefusedAndNeverRelayed) {
    static int rooms = 200;
    RoomClient a(server().port()), b(server().port());
    // A type of its own, so no room left over from an earlier case is met.
    int type = rooms++;
    Pair(a, b, "Room" + std::to_string(type), type);
    const BadMessage& bad = GetParam();
    a.Rpc(bad.method, bad.target, bad.args);
    auto refused = a.Expect("room.refused");
    ASSERT_TRUE(refused) << bad.label;
    EXPECT_EQ((*refused)["op"], "room.rpc");
    // The next good message is the first thing B hears.
    a.Rpc("SendCount", "others", {1});
    auto first = b.Expect("room.rpc");
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["method"], "SendCount") << bad.label;
}

const std::string kTooLongWords(8193, 'a');
const std::string kTooBigPicture(((1024 * 1024 + 1 + 2) / 3) * 4, 'A');

INSTANTIATE_TEST_SUITE_P(
    EachKind, RoomRefusals,
    ::testing::Values(
        BadMessage{"unknown name", "SendCounts", "others", {1}},
        BadMessage{"lower-case name", "sendcount", "others", {1}},
        BadMessage{"wrong target", "SendCount", "all", {1}},
        BadMessage{"too few arguments", "SendCount", "others", nlohmann::json::array()},
        BadMessage{"too many arguments", "Reject", "others", {1}},
        BadMessage{"text for an integer", "RecieveEmojee", "others", {"3"}},
        BadMessage{"integer for a text", "RecieveTileCode", "others", {12}},
        BadMessage{"integer beyond 32 bits", "SendCount", "others", {2147483648LL}},
        BadMessage{"float for an integer", "SendCount", "others", {1.5}},
        BadMessage{"text for bytes", "GetOpponentName", "others", {"Ann", "picture"}},
        BadMessage{"bad base64", "GetOpponentName", "others", {"Ann", {{"bytes", "a*=="}}}},
        BadMessage{"picture over 1 MiB", "GetOpponentName", "others", {"Ann", {{"bytes", kTooBigPicture}}}},
        BadMessage{"name over 64 bytes", "GetOpponentName", "others", {std::string(65, 'n'), {{"bytes", ""}}}},
        BadMessage{"cell code over 16 bytes", "RecieveTileCode", "others", {"1,2,3,4,5,6,7,8,9"}},
        BadMessage{"grid words over 8 KiB", "CreatePlayer", "all", {1, 5, 6, "ABCDE", kTooLongWords}},
        BadMessage{"arguments not a list", "FinishGame", "others", "Win"}),
    [](const auto& info) {
        std::string name;
        for (char c : std::string(info.param.label)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(RoomService, AMessageOutsideARoomIsRefused) {
    RoomClient a(server().port());
    a.Rpc("SendCount", "others", {1});
    EXPECT_TRUE(a.Expect("room.refused"));
}

TEST_F(RoomService, TheMasterHandsOverWhenItLeavesAndADroppedPlayerLeavesItsRoom) {
    RoomClient a(server().port()), b(server().port());
    Pair(a, b, "Room300", 8);
    a.Send({{"op", "room.leave"}});
    ASSERT_TRUE(a.Expect("room.left"));
    auto left = b.Expect("room.player_left");
    ASSERT_TRUE(left);
    RoomClient c(server().port());
    c.Send({{"op", "room.join"}, {"room", "Room300"}});
    auto joined = c.Expect("room.joined");
    ASSERT_TRUE(joined);
    EXPECT_EQ((*joined)["master"], (*left)["master"]) << "B, who stayed, is the master now";
    EXPECT_NE((*joined)["master"], (*left)["actor"]);
    ASSERT_TRUE(b.Expect("room.entered"));
    c.Close();
    auto dropped = b.Expect("room.player_left");
    ASSERT_TRUE(dropped);
    EXPECT_EQ((*dropped)["actor"], (*joined)["actor"]);
}

TEST_F(RoomService, FriendsStatusTellsOnlyThePlayersWhoCountTheAskerAsAFriend) {
    RoomClient a(server().port()), b(server().port()), stranger(server().port());
    CloudClient offline(server().port());
    ASSERT_TRUE(offline.SignIn());
    ASSERT_EQ(offline.Post("/cloud/db/set", {{"path", "users/" + offline.uid}, {"value", {{"PlayerFriends", a.uid() + ";"}}}}).status, 200);
    Record(b, "Bo", a.uid() + ";");
    // The stranger is online but does not count A as a friend; that A lists it changes nothing.
    Record(stranger, "Cy", "");
    Record(a, "Ann", b.uid() + ";" + stranger.uid() + ";");
    a.Send({{"op", "room.friends"}, {"ids", {offline.uid, b.uid(), "", stranger.uid(), b.uid()}}});
    auto status = a.Expect("room.friends");
    ASSERT_TRUE(status);
    nlohmann::json expected = {{{"id", offline.uid}, {"online", false}},
                               {{"id", b.uid()}, {"online", true}},
                               {{"id", ""}, {"online", false}},
                               {{"id", stranger.uid()}, {"online", false}},
                               {{"id", b.uid()}, {"online", true}}};
    EXPECT_EQ((*status)["status"], expected);
    // Gone is offline, once the server has seen the close (on the connection's own thread, so asked
    // again until then).
    b.Close();
    const nlohmann::json gone = {{{"id", b.uid()}, {"online", false}}};
    for (int attempt = 0; attempt < 100; ++attempt) {
        a.Send({{"op", "room.friends"}, {"ids", {b.uid()}}});
        status = a.Expect("room.friends");
        ASSERT_TRUE(status);
        if ((*status)["status"] == gone) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ((*status)["status"], gone);
}

// Past what the match needs of a kind of message, the sender is disconnected and leaves the room;
// the other player hears what came within the limit, then that the sender left, and plays on.
struct Flood {
    const char* label;
    const char* method;
    nlohmann::json args;
    int sent;
    int allowed;  // heard by the other player at least, and never all that was sent
};

class RoomFloods : public RoomService, public ::testing::WithParamInterface<Flood> {};

TEST_P(RoomFloods, TheSenderIsDroppedNeverTheReceiver) {
    static int rooms = 400;
    const Flood& flood = GetParam();
    RoomClient a(server().port()), b(server().port());
    int type = rooms++;
    Pair(a, b, "Room" + std::to_string(type), type);
    // The sender may find its connection closed before it has sent everything.
    bool cut = false;
    try {
        for (int k = 0; k < flood.sent; ++k) a.Rpc(flood.method, "others", flood.args);
    } catch (const std::exception&) {
        cut = true;
    }
    int heard = 0;
    for (;;) {
        auto next = b.Next(std::chrono::milliseconds(10000));
        ASSERT_TRUE(next) << flood.label << ": the receiver heard " << heard << " and then nothing";
        if ((*next)["event"] == "room.player_left") break;
        ASSERT_EQ((*next)["event"], "room.rpc") << flood.label;
        ++heard;
    }
    EXPECT_GE(heard, flood.allowed) << flood.label;
    EXPECT_LT(heard, flood.sent) << flood.label;
    // The receiver's connection still answers; the sender's was closed after its error.
    b.Send({{"op", "room.friends"}, {"ids", {a.uid()}}});
    EXPECT_TRUE(b.Expect("room.friends")) << flood.label;
    if (cut) return;
    auto error = a.Expect("error", std::chrono::milliseconds(10000));
    ASSERT_TRUE(error) << flood.label;
    EXPECT_NE((*error)["error"].get<std::string>().find(flood.method), std::string::npos);
}

// A picture of 1 MiB, the largest a match message carries.
const nlohmann::json kPictureArgs = {"Ann", {{"bytes", std::string((1024 * 1024 / 3) * 4, 'A')}}};

INSTANTIATE_TEST_SUITE_P(
    EachKind, RoomFloods,
    ::testing::Values(Flood{"a picture once per match", "GetOpponentName", kPictureArgs, 8, 1},
                      Flood{"word counts", "SendCount", {3}, 400, 60},
                      Flood{"emojis", "RecieveEmojee", {2}, 200, 10},
                      Flood{"results", "FinishGame", {"Win"}, 100, 6}),
    [](const auto& info) {
        std::string name;
        for (char c : std::string(info.param.label)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace

namespace {

// A match message nested far deeper than any the game sends (1.4 MB, under the message limit).
TEST(RoomDepth, ADeeplyNestedMessageIsRefusedAndTheServerGoesOn) {
    ServerProcess server;
    RoomClient a(server.port(), "Ann"), b(server.port(), "Bob");
    a.Send(CreateOp("Room71", 7));
    ASSERT_TRUE(a.Expect("room.joined"));
    b.Send({{"op", "room.join_random"}, {"type", 7}, {"max", 2}});
    ASSERT_TRUE(b.Expect("room.joined"));
    ASSERT_TRUE(a.Expect("room.entered"));
    const std::size_t depth = 700000;
    a.SendText(R"({"op": "room.rpc", "method": "SendCount", "target": "others", "args": )" + std::string(depth, '[') +
               std::string(depth, ']') + "}");
    auto answer = a.Next();
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["event"], "error");
    EXPECT_TRUE(server.Running());
    RoomClient c(server.port(), "Cid");
    c.Send(CreateOp("Room72", 7));
    EXPECT_TRUE(c.Expect("room.joined"));
}

}  // namespace
