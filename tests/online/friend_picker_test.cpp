#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invitation_home_fixture.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "online/photon_lobby.h"

namespace {

using quabon::PhotonLobby;
using quabon::PlayerInfo;
using Summaries = quabon::CloneableDictionary<std::string, PlayerInfo>;

PlayerInfo Player(std::string name, std::string photon) {
    PlayerInfo info;
    info.PlayerName = std::move(name);
    info.PhotonID = std::move(photon);
    return info;
}

// The friend picker over the word-length picker, as the online page opens it after a stake.
class FriendPickerTest : public InvitationHomeTest {
protected:
    quabon::ChooseFriendPopUpScript& picker() { return *menu->OnlineMain->FriendsToPickList->GetComponent<quabon::ChooseFriendPopUpScript>(); }
    void Open() {
        menu->BarStatus(false);
        menu->Token->gameObject()->SetActive(true);
        picker().gameObject()->SetActive(true);
        run->runner->Step();
    }
    engine::GameObject* Row(int r) { return picker().Row(r); }
    bool PendingShown(int r) { return picker().PendingNames[r]->gameObject()->activeSelf(); }
    bool PlayShown(int r) { return picker().PlayVsFriend[r]->gameObject()->activeSelf(); }
    std::string Background(int r) { return Row(r)->GetComponent<ui::Image>()->sprite().name; }
    void Fill() {
        game().PlayerFriends = "bo;al;bo;;";
        game().SentRequests = "al;cy;ghost;;cy;";
        game().UsersDetails = std::make_shared<Summaries>(Summaries{
            {"al", Player("Al", "p-al")}, {"cy", Player("Cy", "p-cy")}, {"bo", Player("", "p-bo")}});
    }
};

// Friends first in the stored order, then pending requests with their label and no play button.
TEST_F(FriendPickerTest, ListsFriendsInStoredOrderThenPendingRequests) {
    Fill();
    Open();
    EXPECT_EQ(picker().FriendName[0]->text(), "Player0") << "a friend without a name";
    EXPECT_EQ(picker().FriendName[1]->text(), "Al");
    EXPECT_EQ(picker().FriendName[2]->text(), "Cy");
    for (int r : {0, 1}) {
        EXPECT_TRUE(PlayShown(r)) << r;
        EXPECT_FALSE(PendingShown(r)) << r;
        EXPECT_EQ(Background(r), "NormalBg") << r;
    }
    EXPECT_TRUE(PendingShown(2));
    EXPECT_FALSE(PlayShown(2));
    EXPECT_EQ(Background(2), "PendingBg");
    EXPECT_TRUE(Row(2)->activeSelf());
    EXPECT_FALSE(Row(3)->activeSelf()) << "a request without details has no row";
    // A request that became a friendship is dropped; one without details is kept.
    EXPECT_EQ(game().SentRequests, "cy;ghost;");
    EXPECT_TRUE(Asked("FindFriends p-bo p-al p-cy"));
}

TEST_F(FriendPickerTest, AnOnlineStatusColoursTheRowOfTheMatchingFriend) {
    Fill();
    Open();
    auto colour = picker().FriendName[0]->color();
    // An answer whose position holds another player's id leaves that row as it was.
    PhotonLobby::OnListIsReady.Raise(quabon::FriendStatusList{{"p-other", true}, {"p-al", true}});
    EXPECT_EQ(Row(0)->tag(), "Offline");
    EXPECT_FALSE(picker().OnlineFriendsIndicator[0]->activeSelf());
    EXPECT_EQ(picker().FriendName[0]->color(), colour);
    PhotonLobby::OnListIsReady.Raise(quabon::FriendStatusList{{"p-bo", false}, {"p-al", true}});
    EXPECT_EQ(Row(1)->tag(), "Online");
    EXPECT_TRUE(picker().OnlineFriendsIndicator[1]->activeSelf());
    EXPECT_EQ(picker().FriendName[1]->color(), engine::Color::FromBytes(228, 196, 113, 255));
    EXPECT_EQ(picker().PlayVsFriend[1]->GetComponent<ui::Image>()->sprite().name, "PlayOn");
    EXPECT_EQ(Row(0)->tag(), "Offline");
    EXPECT_EQ(picker().FriendName[0]->color(), engine::Color::FromBytes(163, 163, 163, 255));
    EXPECT_EQ(picker().PlayVsFriend[0]->GetComponent<ui::Image>()->sprite().name, "PlayOff");
}

TEST_F(FriendPickerTest, PlayOnAnOfflineFriendOnlyPlaysWrong) {
    Fill();
    Open();
    PhotonLobby::OnListIsReady.Raise(quabon::FriendStatusList{{"p-bo", false}, {"p-al", true}});
    int wrong = Played("Wrong");
    Tap(*picker().PlayVsFriend[0]->gameObject());
    Wait(0.3);
    EXPECT_EQ(Played("Wrong"), wrong + 1);
    EXPECT_TRUE(friends.calls.empty());
    EXPECT_TRUE(Shown(picker().gameObject()));
}

// Play on an online friend sends one invitation with the chosen colour and opens the friend room
// named by the player's own cloud id, before the picker closes.
TEST_F(FriendPickerTest, PlaySendsOneInvitationAndOpensTheFriendRoom) {
    Fill();
    game().Sender = false;
    Open();
    game().OnlineLevelLettersCount = 7;  // the length chosen on the word-length picker
    PhotonLobby::OnListIsReady.Raise(quabon::FriendStatusList{{"p-bo", false}, {"p-al", true}});
    Tap(*picker().PlayVsFriend[1]->gameObject());
    picker().PlayWithFriend(1);  // pressed again while the picker closes
    EXPECT_EQ(friends.calls, std::vector<std::string>{"send_invitation al purple"});
    Wait(0.3);
    EXPECT_TRUE(game().Sender);
    EXPECT_TRUE(Asked("CreateRoom " + quabon::FirebaseScript::Instance->FirebaseID));
    EXPECT_FALSE(Shown(picker().gameObject()));
    EXPECT_TRUE(Shown(menu->OnlineMain->CompetitiveVSFriend.get()));
    EXPECT_FALSE(Shown(menu->OnlineMain->CompetitiveMainPanel.get()));
    EXPECT_TRUE(menu->OnlineMain->isActiveAndEnabled()) << "the page still hears the agreed match";
    EXPECT_GE(Played("PlayerIsWaiting"), 1);
}

TEST_F(FriendPickerTest, NobodyToInviteClosesThePickerAndKeepsTheWordLengthPicker) {
    game().PlayerFriends = "gone;";
    game().SentRequests = "";
    game().UsersDetails = std::make_shared<Summaries>();
    Open();
    Wait(0.3);
    EXPECT_FALSE(Shown(picker().gameObject()));
    EXPECT_TRUE(Shown(menu->Token->gameObject()));
}

// Opened before the friends' details came, the picker waits and fills when they arrive.
TEST_F(FriendPickerTest, DetailsArrivingLaterFillTheOpenPicker) {
    game().PlayerFriends = "al;";
    game().UsersDetails = nullptr;
    Open();
    Wait(0.3);
    EXPECT_TRUE(Shown(picker().gameObject()));
    EXPECT_FALSE(Row(0)->activeSelf());
    game().UsersDetails = std::make_shared<Summaries>(Summaries{{"al", Player("Al", "p-al")}});
    quabon::FirebaseScript::OnUsersDetailsAreLoaded.Raise(game().UsersDetails);
    EXPECT_TRUE(Row(0)->activeSelf());
    EXPECT_EQ(picker().FriendName[0]->text(), "Al");
}

// More friends than the list was built with: each has its row, the list scrolls to the last one,
// and the last one's Play invites that friend.
class FriendPickerLength : public FriendPickerTest, public ::testing::WithParamInterface<int> {};

TEST_P(FriendPickerLength, ShowsEveryFriendAndScrollsToTheLast) {
    const int n = GetParam();
    auto details = std::make_shared<Summaries>();
    std::string ids;
    quabon::FriendStatusList online;
    for (int i = 0; i < n; ++i) {
        const std::string id = "f" + std::to_string(i);
        ids += id + ";";
        details->emplace(id, Player("Friend " + std::to_string(i), "p-" + id));
        online.emplace_back("p-" + id, true);
    }
    game().PlayerFriends = ids;
    game().SentRequests = "";
    game().UsersDetails = details;
    Open();
    for (int r = 0; r < n; ++r) {
        ASSERT_TRUE(Row(r) && Row(r)->activeSelf()) << "row " << r << " of " << n;
        EXPECT_EQ(picker().FriendName[r]->text(), "Friend " + std::to_string(r));
    }
    PhotonLobby::OnListIsReady.Raise(online);
    // The player drags the list up until the last friend shows.
    auto* view = picker().Content->transform()->parent();
    auto inside = [&] {
        const auto last = Row(n - 1)->transform()->worldRect();
        const auto shown = view->worldRect();
        return last.yMin() >= shown.yMin() - 1 && last.yMax() <= shown.yMax() + 1;
    };
    for (int i = 0; i < 300 && !inside(); ++i) {
        const auto shown = view->worldRect();  // its pivot lies outside it
        Drag(ui::Screen::CanvasToScreen({shown.x + shown.width / 2, shown.y + shown.height / 2}), {0, 400});
        Wait(0.3);
    }
    EXPECT_TRUE(inside()) << "the last friend's row is inside the list";
    Tap(*picker().PlayVsFriend[n - 1]->gameObject());
    EXPECT_EQ(friends.calls, std::vector<std::string>{"send_invitation f" + std::to_string(n - 1) + " blue"});
}
INSTANTIATE_TEST_SUITE_P(Friends, FriendPickerLength, ::testing::Values(21, 200));

TEST_F(FriendPickerTest, BackClosesBothPickersAndGivesTheBarsBack) {
    Fill();
    Open();
    Tap(*picker().BackBtn->gameObject());
    Wait(0.3);
    EXPECT_FALSE(Shown(picker().gameObject()));
    EXPECT_FALSE(Shown(menu->Token->gameObject()));
    EXPECT_TRUE(Shown(menu->NavBar.get()));
    EXPECT_FALSE(menu->OnlineMain->TokensTopBar->activeSelf());
    EXPECT_TRUE(friends.calls.empty());
}

}  // namespace
