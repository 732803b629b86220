// The online page's whole road against a real quabon-server: the game's player stakes a card on the
// word-length picker, invites a friend from the friend picker, the friend (a second client of the
// same services, as its device would act) joins the friend room, and the match, its result, a
// rematch accepted once and one rejected follow.
#include "room_fixture.h"

#include "app/ui_manageer.h"
#include "online/choose_difficulty_script.h"
#include "online/choose_friend_pop_up_script.h"
#include "online/online_grid_ui_script.h"
#include "online/online_invitation_rejection.h"
#include "online/online_level_pop_up.h"
#include "online/online_ui_script.h"
#include "online/play_online_again.h"
#include "platform/device/network_status.h"

namespace quabon::testing {
namespace {

using services::RoomArgs;
using services::RoomTarget;

const RoomArgs kFriendsLevel = {3, 5, "tears", "tears@0,0,0-sea@1,0,0"};
// The room service's code for a join of a room that does not exist.
constexpr int kNoSuchRoom = 32758;

class OnlinePlayOnServer : public FriendOnServerFixture {
protected:
    void SetUp() override {
        platform::NetworkStatus::shared().force(platform::Reachability::Network);
        // Friends both ways: the server takes an invitation only for a player whose list names the sender.
        StartWithFriend(true);
        GameManagerScript& g = game();
        g.PlayerFriends = second_->uid + ";";
        g.OnlineTutorial = true;
        g.onlineLevelType.clear();
        g.blueToken = 1;
        g.purpleToken = 0;
        g.coinsCount = 100;
        g.playerStreakCount = 0;
        g.SaveDataLocally();
    }
    void TearDown() override {
        FriendOnServerFixture::TearDown();
        platform::NetworkStatus::shared().force(std::nullopt);
    }

    UI_Manageer& menu() { return *engine::GameObject::Find("UI_Manager")->GetComponent<UI_Manageer>(); }
    OnlineUIScript& page() { return *menu().OnlineMain; }
    OnlineGridUIScript& board() { return *OnlineGridUIScript::Instance; }
    OnlineLevelPopUp& results() { return *board().OnlineFinishPopups; }
    std::string ReceivedByFriend() {
        auto answer = friend_->Post("/cloud/db/get", {{"path", "users/" + second_->uid + "/ReceivedInvitation"}});
        return answer.status == 200 && answer.body["value"].is_string() ? answer.body["value"].get<std::string>() : "";
    }
    // Play with a friend: a blue card staked on the picker, the friend invited from the friend
    // picker, and the player waiting in its friend room.
    void InviteTheFriendFromThePicker() {
        GameManagerScript& g = game();
        const std::string me = FirebaseScript::Instance->FirebaseID;
        // The picker opens once the room service answers.
        page().PlayVsFriendOnClick();
        ASSERT_TRUE(RunFor([&] { return menu().Token->gameObject()->activeInHierarchy(); }, 30)) << "the word-length picker";
        ASSERT_EQ(menu().Token->OnlineType, ChooseDifficultyScript::OnlineLevelType::Five);
        menu().Token->InsertOnClick();
        EXPECT_EQ(page().Payment, OnlineUIScript::OnlineCardsPayment::FreeBlue);
        EXPECT_EQ(g.onlineLevelType, "blue");
        EXPECT_EQ(g.blueToken, 1) << "nothing is taken at the stake check";

        // The card flies, the friend picker lists the friend, online.
        engine::Ref<ChooseFriendPopUpScript> picker = page().FriendsToPickList->GetComponent<ChooseFriendPopUpScript>();
        ASSERT_TRUE(RunFor([&] {
            return page().FriendsToPickList->activeInHierarchy() && !picker->Friends.empty() &&
                   picker->PlayVsFriend[0]->transform()->parent()->gameObject()->tag() == "Online";
        }, 30)) << "the friend's row, shown online";
        picker->PlayWithFriend(0);
        ASSERT_TRUE(RunFor([&] { return ReceivedByFriend().find(me + "-Ann-blue") != std::string::npos; }, 30))
            << "the server wrote the invitation into the friend's record: " << ReceivedByFriend();
        ASSERT_TRUE(RunFor([&] { return MultiplayerService::Get()->RoomName() == me; }, 30)) << "the friend room";
    }
    int Heard(const std::string& method) {
        int n = 0;
        for (const auto& m : second_->heard.messages) n += m.method == method;
        return n;
    }
};

TEST_F(OnlinePlayOnServer, AStakedInvitationFromThePickerLeadsToAMatchItsResultAndRematches) {
    GameManagerScript& g = game();
    const std::string me = FirebaseScript::Instance->FirebaseID;
    ASSERT_NO_FATAL_FAILURE(InviteTheFriendFromThePicker());

    // The friend accepts: it joins the room named by the inviter and answers the hand-shake.
    second_->service->JoinRoom(me);
    ASSERT_TRUE(RunFor([&] { return second_->heard.joined; }));
    ASSERT_TRUE(RunFor([&] { return second_->heard.Last("GetOpponentName"); }, 30));
    second_->service->Send("GetOpponentName", RoomTarget::Others, {std::string("Bo"), platform::Bytes{}});
    ASSERT_TRUE(RunFor([&] {
        return engine::SceneManager::GetActiveScene().name() == "Online" && PhotonRoom::Instance &&
               PhotonRoom::Instance->isGameLoaded;
    }, 30)) << "scene " << engine::SceneManager::GetActiveScene().name() << ", room "
            << MultiplayerService::Get()->RoomName() << ", players "
            << (PhotonRoom::Instance ? PhotonRoom::Instance->GetPlayersInCurrentRoom() : -1);
    second_->service->Send("LoadedGameScene", RoomTarget::Master, kFriendsLevel);
    ASSERT_TRUE(RunFor([&] { return OnlineGridUIScript::Instance && !board().Rows.empty(); }, 30));
    EXPECT_TRUE(g.IsFriend);
    EXPECT_EQ(g.blueToken, 1) << "a friend match takes no stake";
    EXPECT_EQ(g.OpponentName, "Bo");

    // The player reveals the whole grid: the win pays 15 coins, a blue card, a star and a step of the
    // streak, once; the friend hears its Defeat.
    const int coins = g.coinsCount, stars = g.CollectedStars;
    results().gameObject()->SetActive(true);
    results().LevelCompleted();
    ASSERT_TRUE(RunFor([&] { return results().Resault == OnlineLevelPopUp::LevelResault::Win; }, 10));
    EXPECT_EQ(g.coinsCount - coins, 15);
    EXPECT_EQ(g.blueToken, 2);
    EXPECT_EQ(g.CollectedStars - stars, 1);
    EXPECT_EQ(g.playerStreakCount, 1);
    EXPECT_TRUE(PhotonRoom::Instance->gameObject()->activeInHierarchy()) << "a friend match keeps its room";

    // Rematch, accepted: the friend draws the level for both; this side builds it and spends a card.
    RunFor([] { return false; }, 4.5);  // the star's flight gives the buttons back
    results().PlayAgainWin->onClick().Invoke();
    ASSERT_TRUE(RunFor([&] { return Heard("SendInvitaion") == 1; }, 10)) << "the rematch invitation";
    EXPECT_EQ(std::get<std::string>(second_->heard.Last("SendInvitaion")->args[0]), me);
    const int levels = board().levelStarts();
    second_->service->Send("Rematch", RoomTarget::All, {3, 5, std::string("tears"), std::string("tears@0,0,0-sea@1,0,0"), 4});
    ASSERT_TRUE(RunFor([&] { return board().levelStarts() == levels + 1; }, 15)) << "the rematch level is built";
    EXPECT_EQ(g.OnlineBGChoosen, 4);
    EXPECT_EQ(board().WordsInGrid, (std::vector<std::string>{"tears", "sea"}));
    EXPECT_EQ(g.blueToken, 1) << "the rematch spends one card of the match's colour";

    // The friend finds both words and wins this one: a defeat pays nothing and keeps the streak.
    const int coins_before_defeat = g.coinsCount;
    second_->service->Send("SendCount", RoomTarget::Others, {2});
    second_->service->Send("FinishGame", RoomTarget::Others, {std::string("Defeat")});
    ASSERT_TRUE(RunFor([&] { return results().Resault == OnlineLevelPopUp::LevelResault::Defeat; }, 10));
    RunFor([] { return false; }, 2.5);
    EXPECT_EQ(g.coinsCount, coins_before_defeat);
    EXPECT_EQ(g.playerStreakCount, 1);

    // Rematch, rejected: the reject panel opens and no card is spent.
    results().PlayAgainDefeat->onClick().Invoke();
    ASSERT_TRUE(RunFor([&] { return Heard("SendInvitaion") == 2; }, 10));
    second_->service->Send("Reject", RoomTarget::Others, {});
    ASSERT_TRUE(RunFor([&] { return board().PlayAgain->RejectPlayer->activeInHierarchy(); }, 10)) << "the friend said no";
    EXPECT_EQ(g.blueToken, 1);
}

// The friend does not come: once the did-not-come popup shows, the inviter is in no room, and a
// friend who accepts late finds no room on the server instead of a match against nobody.
TEST_F(OnlinePlayOnServer, AnInviterWhoseFriendDidNotComeLeavesTheFriendRoom) {
    const std::string me = FirebaseScript::Instance->FirebaseID;
    ASSERT_NO_FATAL_FAILURE(InviteTheFriendFromThePicker());
    ASSERT_TRUE(RunFor([&] { return menu().InvitationRejected->gameObject()->activeInHierarchy(); }, 30))
        << "the friend did not come";
    ASSERT_TRUE(RunFor([] { return !MultiplayerService::Get()->InRoom(); }, 10)) << "still in " << MultiplayerService::Get()->RoomName();
    second_->service->JoinRoom(me);
    ASSERT_TRUE(RunFor([&] { return second_->heard.join_failed || second_->heard.joined; }));
    EXPECT_FALSE(second_->heard.joined) << "the late friend entered the inviter's room";
    EXPECT_EQ(second_->heard.join_failed, std::optional<int>(kNoSuchRoom));
    EXPECT_EQ(game().blueToken, 1) << "no stake was taken";
}

// Without a card of the colour and without its price the stake is refused and no search starts.
TEST_F(OnlinePlayOnServer, NoCardAndNoCoinsStartsNothing) {
    GameManagerScript& g = game();
    g.blueToken = 0;
    g.coinsCount = 29;
    page().PlayVsRandomOnClick();
    ASSERT_TRUE(RunFor([&] { return menu().Token->gameObject()->activeInHierarchy(); }, 30));
    menu().Token->InsertOnClick();
    RunFor([] { return false; }, 1.5);
    EXPECT_EQ(g.onlineLevelType, "") << "refused";
    EXPECT_FALSE(page().CompetitiveVSRandom->activeInHierarchy()) << "no search";
    EXPECT_FALSE(PhotonRoom::Instance && PhotonRoom::Instance->GetPlayersInCurrentRoom() > 0);
    EXPECT_EQ(g.coinsCount, 29);
}

}  // namespace
}  // namespace quabon::testing
