#include "room_fixture.h"

#include "app/ui_manageer.h"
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
    RoundInvitationScript& popup() { return *engine::GameObject::Find("UI_Manager")->GetComponent<UI_Manageer>()->Invitation; }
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

}  // namespace
}  // namespace quabon::testing
