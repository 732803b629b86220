#include "room_fixture.h"

#include "app/localization_in_main.h"
#include "app/ui_manageer.h"
#include "crossword/grid_word_list.h"
#include "online/online_abilities_effects.h"
#include "online/online_grid_ui_script.h"
#include "online/online_level_pop_up.h"
#include "online/round_invitation_script.h"

namespace quabon::testing {
namespace {

// A friend (the second client) opens its friend room and invites the game's player through the
// server's cloud; the player accepts from the popup, joins the room and the match starts.
class InvitationOnServer : public FriendOnServerFixture {
protected:
    void SetUp() override { StartWithFriend(false); }
    // The server takes an invitation only from a friend of the invited player, whose record this
    // device pushes on its own schedule: asked again until it is taken.
    bool Invite(const char* level_type) {
        return RunFor([&] {
            return friend_->Post("/cloud/invitations/send", {{"to", FirebaseScript::Instance->FirebaseID}, {"level_type", level_type}})
                       .status == 200;
        });
    }
    UI_Manageer& menu() { return *engine::GameObject::Find("UI_Manager")->GetComponent<UI_Manageer>(); }
    RoundInvitationScript& popup() { return *menu().Invitation; }
};

TEST_F(InvitationOnServer, TheInvitedPlayerAcceptsFromThePopupAndTheMatchStarts) {
    std::vector<bool> matched;
    PhotonRoom::OnMatchingPlayers.Add(this, "test", [&](bool human) { matched.push_back(human); });
    // The player's record names the friend, as the player's own acceptance writes it.
    game().PlayerFriends = second_->uid + ";";
    game().SaveDataLocally();
    services::RoomSettings friend_room;
    friend_room.visible = false;
    second_->service->CreateRoom(second_->uid, friend_room);
    ASSERT_TRUE(RunFor([&] { return second_->heard.joined; }));
    PhotonLobby::Instance->ConnectToOnline();
    ASSERT_TRUE(RunFor([&] { return !game().PhotonID.empty(); }));

    ASSERT_TRUE(Invite("purple"));
    ASSERT_TRUE(RunFor([&] { return popup().gameObject()->activeInHierarchy() && popup().friendId == second_->uid; }))
        << "the server's entry reaches the popup";
    EXPECT_EQ(popup().OpponentName->text(), "Bo");
    EXPECT_EQ(game().onlineLevelType, "purple");
    popup().GoOnClick();
    ASSERT_TRUE(RunFor([&] { return !matched.empty(); }, 30)) << "both players are in the friend room";
    EXPECT_EQ(matched, std::vector<bool>{true});
    EXPECT_EQ(MultiplayerService::Get()->RoomName(), second_->uid);
    ASSERT_TRUE(RunFor([&] { return second_->heard.Last("GetOpponentName"); })) << "the friend hears the player's name";
    ASSERT_TRUE(RunFor([] { return engine::SceneManager::GetActiveScene().name() == "Online"; }, 30));
    EXPECT_FALSE(game().Sender);
    EXPECT_TRUE(game().IsFriend);
}

// The inviter is gone when the invited player accepts: its wait ran out before the accept (its room
// is gone from the server), or it leaves as the player joins. Either way the player is told the friend
// has left, no match starts and nothing is paid, and its Back leaves it on the home screen in no room.
enum class InviterLeaves { BeforeTheAccept, AsThePlayerJoins };

class LateAcceptOnServer : public InvitationOnServer, public ::testing::WithParamInterface<InviterLeaves> {};

TEST_P(LateAcceptOnServer, ThePlayerIsToldTheFriendLeftAndStaysHome) {
    std::vector<bool> matched;
    PhotonRoom::OnMatchingPlayers.Add(this, "test", [&](bool human) { matched.push_back(human); });
    GameManagerScript& g = game();
    g.PlayerFriends = second_->uid + ";";
    g.SaveDataLocally();
    services::RoomSettings friend_room;
    friend_room.visible = false;
    second_->service->CreateRoom(second_->uid, friend_room);
    ASSERT_TRUE(RunFor([&] { return second_->heard.joined; }));
    PhotonLobby::Instance->ConnectToOnline();
    ASSERT_TRUE(RunFor([&] { return !g.PhotonID.empty(); }));
    ASSERT_TRUE(Invite("blue"));
    ASSERT_TRUE(RunFor([&] { return popup().gameObject()->activeInHierarchy() && popup().friendId == second_->uid; }));
    const int coins = g.coinsCount, blue = g.blueToken, purple = g.purpleToken;

    if (GetParam() == InviterLeaves::BeforeTheAccept) {
        second_->service->LeaveRoom();
        ASSERT_TRUE(RunFor([&] { return !second_->service->InRoom(); }));
    }
    popup().GoBtn->onClick().Invoke();
    if (GetParam() == InviterLeaves::AsThePlayerJoins) {
        ASSERT_TRUE(RunFor([] { return PhotonRoom::Instance && PhotonRoom::Instance->readyToStart; })) << "the player joined";
        second_->service->LeaveRoom();
    }
    ASSERT_TRUE(RunFor([&] { return menu().FriendLeft->activeInHierarchy(); }, 30)) << "the player is told";
    auto* texts = engine::GameObject::Find("LocalizationInMain")->GetComponent<LocalizationInMain>().get();
    EXPECT_EQ(texts->FriendLeftMsg->text(), "Your friend has left the game.");
    // Past the agreement countdown: nothing starts.
    RunFor([] { return false; }, PhotonRoom::kAgreementSeconds + 1.5);
    EXPECT_TRUE(matched.empty()) << "no match against nobody";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainScene");
    EXPECT_FALSE(OnlineGridUIScript::Instance) << "no match board";

    menu().BackBtn->onClick().Invoke();
    ASSERT_TRUE(RunFor([&] { return !menu().FriendLeft->activeInHierarchy(); }, 5));
    EXPECT_TRUE(RunFor([] { return !MultiplayerService::Get()->InRoom(); }, 10))
        << "left behind in " << MultiplayerService::Get()->RoomName();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainScene");
    EXPECT_TRUE(menu().NavBar->activeInHierarchy() && menu().TopBar->activeInHierarchy()) << "the home screen's bars are back";
    EXPECT_EQ(g.coinsCount, coins);
    EXPECT_EQ(g.blueToken, blue);
    EXPECT_EQ(g.purpleToken, purple);
}

INSTANTIATE_TEST_SUITE_P(Inviter, LateAcceptOnServer,
                         ::testing::Values(InviterLeaves::BeforeTheAccept, InviterLeaves::AsThePlayerJoins),
                         [](const auto& info) {
                             return info.param == InviterLeaves::BeforeTheAccept ? std::string("GoneBeforeTheAccept")
                                                                                 : std::string("LeavesAsThePlayerJoins");
                         });

// The invited player of a purple invitation plays purple from its own report of the level on: a
// 7-letter level, the purple abilities, and a rematch of the same length.
TEST_F(InvitationOnServer, APurpleInviteePlaysPurpleAndItsRematchKeepsTheLength) {
    game().PlayerFriends = second_->uid + ";";
    game().SaveDataLocally();
    services::RoomSettings friend_room;
    friend_room.visible = false;
    second_->service->CreateRoom(second_->uid, friend_room);
    ASSERT_TRUE(RunFor([&] { return second_->heard.joined; }));
    PhotonLobby::Instance->ConnectToOnline();
    ASSERT_TRUE(RunFor([&] { return !game().PhotonID.empty(); }));
    ASSERT_TRUE(Invite("purple"));
    ASSERT_TRUE(RunFor([&] { return popup().gameObject()->activeInHierarchy() && popup().friendId == second_->uid; }));
    popup().GoOnClick();
    // The friend's room is the master: it hears the level the player's device drew.
    ASSERT_TRUE(RunFor([&] { return second_->heard.Last("LoadedGameScene"); }, 30)) << "the player's level report";
    const services::RoomArgs report = second_->heard.Last("LoadedGameScene")->args;
    ASSERT_EQ(report.size(), 4u);
    EXPECT_EQ(crossword::WheelLetters(std::get<std::string>(report[2])).size(), 7u) << "a purple level has 7 letters";
    EXPECT_EQ(game().onlineLevelType, "purple");
    services::RoomArgs level = {2};
    level.insert(level.end(), report.begin(), report.end());
    second_->service->Send("CreatePlayer", services::RoomTarget::All, level);
    ASSERT_TRUE(RunFor([] { return OnlineGridUIScript::Instance && !OnlineGridUIScript::Instance->Rows.empty(); }, 30));
    OnlineGridUIScript& board = *OnlineGridUIScript::Instance;
    EXPECT_FALSE(board.Hint->gameObject()->activeSelf()) << "no meteor hint in a purple match";
    EXPECT_TRUE(board.Rocket->gameObject()->activeSelf());
    // The player asks for the rematch: the level drawn has the length of the match just played.
    PhotonRoom::Instance->LoadRematchLevel();
    ASSERT_TRUE(RunFor([&] { return second_->heard.Last("Rematch"); }));
    EXPECT_EQ(crossword::WheelLetters(std::get<std::string>(second_->heard.Last("Rematch")->args[2])).size(), 7u);
    // A win pays a purple card.
    const int purple = game().purpleToken, blue = game().blueToken;
    board.OnlineFinishPopups->gameObject()->SetActive(true);
    board.OnlineFinishPopups->LevelCompleted();
    ASSERT_TRUE(RunFor([&] { return game().purpleToken != purple; }, 10));
    EXPECT_EQ(game().purpleToken, purple + 1);
    EXPECT_EQ(game().blueToken, blue);
}

}  // namespace
}  // namespace quabon::testing
