/*
 * Drives the main menu's social popups through taps, the back key and raised events, and checks
 * what is shown, paid, saved and played. Recording doubles for the social network and the
 * multiplayer service are installed by a hook before the game starts, so a test can prepare them
 * ahead of StartAt. Popups animate, so tests act, let simulated time pass and then look at
 * visibility and scale. Sounds are checked as a difference in the count of played clips. The
 * doubles belong to the fixture and must outlive the game that points to them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "app/app_language.h"
#include "app/game_platform.h"
#include "app/localization_in_main.h"
#include "online/online_ui_script.h"
#include "online/choose_difficulty_script.h"
#include "online/online_invitation_rejection.h"
#include "online/round_invitation_script.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "home_fixture.h"
#include "social/cloud_services.h"
#include "social/facebook_coins_animation.h"
#include "social/facebook_manager_script.h"
#include "social/firebase_script.h"
#include "social/friends_list_script.h"
#include "social/social_login_dialog.h"
#include "online/multiplayer_service.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"
#include "tests/services/doubles/recording_multiplayer.h"
#include "tests/services/doubles/recording_social_network.h"

namespace {

using quabon::FirebaseScript;
using quabon::PhotonLobby;
using quabon::PhotonRoom;

// The main menu's social-network connect popup and the popups it opens on invitation events.
class SocialPopupsTest : public HomeTest {
protected:
    void SetUp() override {
        // Only stores the hook. The doubles have to be known before the game's own start-up code
        // looks for its services, and the hook hands over pointers, so a flag set on a double
        // before StartAt is seen by the game.
        before_start = [this] {
            quabon::CloudServices::SetSocial(quabon::CloudServices::Friends(), &network);
            quabon::MultiplayerService::Set(&multiplayer);
        };
    }
    // The game goes before the network it holds.
    void TearDown() override {
        // This fixture's members are destroyed before those of its base class, so without these
        // resets the game would outlive both doubles and be left with dangling pointers. The
        // multiplayer service is cleared last because the game may still use it while shutting
        // down.
        ui.reset();
        run.reset();
        quabon::MultiplayerService::Set(nullptr);
    }
    // Long enough for a popup to finish opening or closing: the tests expect a scale of exactly 1
    // or 0 after it.
    void Settle() { run->runner->RunSeconds(0.4); }
    // Counts over the whole run, including sounds from start-up, so callers take a count first and
    // compare with it afterwards.
    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& e : run->audio().events())
            if (e.clip == clip) ++n;
        return n;
    }
    engine::GameObject* Layer() { return menu->FacebookPopUPLayer->gameObject(); }
    // Online, the connect popup, Connect, and the social network's log-in; the cloud links the
    // account and grants the reward.
    void Connect() {
        // The network status is one object shared by the whole process, so an earlier test could
        // have left it offline.
        platform::NetworkStatus::shared().set_offline(false);
        menu->Facebook_Popup_On();
        Settle();
        Tap(*menu->ConnectToFacebookBtn->gameObject());
        auto dialog = quabon::FacebookManagerScript::Instance->LoginDialog;
        // A failed ASSERT here leaves only this helper; the test that called it carries on with
        // its own checks.
        ASSERT_TRUE(dialog->IsOpen());
        Settle();
        dialog->NameField->SetText("ana");
        dialog->PasswordField->SetText("secret");
        Tap(*dialog->LogInButton->gameObject());
        ASSERT_FALSE(dialog->IsOpen()) << "logged in";
        // The dialog closes within the tap, but the grant needs a little running time. The step is
        // kept short so that callers still find the coins in flight and the counter at its old
        // value.
        run->runner->RunSeconds(0.1);
    }

    // The game holds raw pointers to both.
    services::testing::RecordingMultiplayer multiplayer;
    services::testing::RecordingSocialNetwork network;
};

TEST_F(SocialPopupsTest, TheConnectPopupOpensFromTheSideMenuAndClosesWithItsBackButton) {
    StartAt(40);
    EXPECT_FALSE(Shown(Layer()));
    game().coinsCount = 321;
    menu->Show_Menu_Animation();
    Settle();
    int clicks = Played("Click");
    Tap(*menu->Menu_Facebook_Button->gameObject());
    EXPECT_EQ(Played("Click"), clicks + 1);
    // The counter is filled in by the tap itself, before the opening animation has run.
    EXPECT_EQ(menu->CoinsTxtFB->text(), "321$");
    Settle();
    EXPECT_TRUE(Shown(Layer()));
    EXPECT_FLOAT_EQ(menu->FacebookPopUPLayer->color().a, 1);
    EXPECT_FLOAT_EQ(menu->Facebook_Popup->transform()->localScale().x, 1);
    // The connect button opens the social network's log-in.
    Tap(*menu->ConnectToFacebookBtn->gameObject());
    auto dialog = quabon::FacebookManagerScript::Instance->LoginDialog;
    ASSERT_TRUE(dialog->IsOpen());
    // The log-in dialog is cancelled first so that the next tap reaches the popup's own back
    // button.
    dialog->CancelOnClick();
    Settle();
    clicks = Played("Click");
    Tap(*menu->Facebook_Popup_Back_Button->gameObject());
    EXPECT_EQ(Played("Click"), clicks + 1);
    Settle();
    EXPECT_FALSE(Shown(Layer()));
    // A closed popup is also scaled back to nothing, not merely hidden.
    EXPECT_FLOAT_EQ(menu->Facebook_Popup->transform()->localScale().x, 0);
}

TEST_F(SocialPopupsTest, TheBackKeyClosesTheConnectPopupSilentlyBeforeTheSideMenu) {
    StartAt(40);
    menu->Show_Menu_Animation();
    Settle();
    menu->Facebook_Popup_On();
    Settle();
    int clicks = Played("Click");
    BackKey();
    Settle();
    EXPECT_FALSE(Shown(Layer()));
    // One press closes just the topmost layer, so the side menu underneath stays open.
    EXPECT_TRUE(menu->isMenuActive);
    EXPECT_EQ(Played("Click"), clicks);
}

TEST_F(SocialPopupsTest, APlayerAlreadySignedInHasNoConnectButtons) {
    // Must come before StartAt, because the menu decides about its connect buttons while it
    // starts.
    network.signed_in = true;
    StartAt(40);
    EXPECT_FALSE(menu->Menu_Facebook_Button->gameObject()->activeSelf());
    EXPECT_FALSE(menu->SignInWithFB->gameObject()->activeSelf());
    // The button isn't just hidden: nothing is attached to it that could start another log-in.
    EXPECT_EQ(menu->ConnectToFacebookBtn->onClick().ListenerCount(), 0);
}

TEST_F(SocialPopupsTest, ASignInHidesTheButtonsClosesThePopupAndStartsTheRewardOnce) {
    StartAt(40);
    // Taken before connecting, since the reward raises the coin count at once while the label
    // still shows this number.
    const int before = game().coinsCount;
    Connect();
    for (auto* hidden : {menu->Menu_Facebook_Button->gameObject(), menu->SignInWithFB->gameObject(),
                         menu->FacebookBtnFriendList.get()})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_EQ(menu->ConnectToFacebookBtn->onClick().ListenerCount(), 0);
    EXPECT_TRUE(Shown(menu->CoinsForFacebook.get()));
    EXPECT_TRUE(Shown(menu->CoinsBar.get()));
    EXPECT_EQ(menu->CoinsTxtFB->text(), std::to_string(before) + "$") << "the counter shows the coins as they land";
    Settle();
    EXPECT_FALSE(Shown(Layer()));
    // A second sign-in event in the same scene changes nothing here.
    menu->CoinsForFacebook->SetActive(false);
    menu->Menu_Facebook_Button->gameObject()->SetActive(true);
    FirebaseScript::OnLoggedIn.Raise(false);
    EXPECT_FALSE(menu->CoinsForFacebook->activeSelf());
    EXPECT_TRUE(menu->Menu_Facebook_Button->gameObject()->activeSelf());
}

// The cloud grants 250 coins once per social-network account: they are paid and saved at once,
// the ten coins fly into the counter, which shows them when the last lands, and the popup closes.
TEST_F(SocialPopupsTest, TheConnectRewardIsPaidAndSavedAtOnceAndShownWhenItsCoinsHaveLanded) {
    StartAt(40);
    int before = game().coinsCount;
    Connect();
    // The money is in the count while the flying coins have yet to land, so leaving during the
    // animation can't lose the reward.
    EXPECT_EQ(game().coinsCount, before + 250);
    {
        // Opens the store a second time, so the value comes from what was written and not from the
        // game's memory.
        auto store = platform::KeyValueStore::open(dir / "prefs.db");
        ASSERT_TRUE(store);
        EXPECT_EQ((*store)->get_int("coinsCount", 0), before + 250) << "saved with the grant";
    }
    // About 1.1 seconds after the log-in the label still shows the old amount; the three seconds
    // after that cover the last landing.
    run->runner->RunSeconds(1);
    EXPECT_EQ(menu->CoinsTxtFB->text(), std::to_string(before) + "$");
    run->runner->RunSeconds(3);
    EXPECT_EQ(menu->CoinsTxtFB->text(), std::to_string(before + 250) + "$");
    EXPECT_FALSE(menu->CoinsForFacebook->activeSelf());
    EXPECT_FALSE(Shown(Layer()));
    // The coins flying again pay nothing more, nor does a second claim for the same account.
    menu->CoinsForFacebook->SetActive(true);
    run->runner->RunSeconds(4);
    // The callback runs only for a granted claim, so reaching it is the failure.
    quabon::FacebookCoinsAnimation::ClaimReward([] { ADD_FAILURE() << "paid twice"; });
    run->runner->RunSeconds(0.5);
    EXPECT_EQ(game().coinsCount, before + 250);
    EXPECT_FALSE(menu->CoinsForFacebook->activeSelf());
}

TEST_F(SocialPopupsTest, ASignInEventWithoutTheSocialNetworkShowsTheButtons) {
    StartAt(40);
    // Hidden first, so that finding it active afterwards shows that the event turned it on.
    menu->FacebookBtnFriendList->SetActive(false);
    FirebaseScript::OnLoggedIn.Raise(true);
    EXPECT_TRUE(menu->FacebookBtnFriendList->activeSelf());
    EXPECT_TRUE(menu->Menu_Facebook_Button->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(menu->CoinsForFacebook.get()));
}

TEST_F(SocialPopupsTest, AnInvitationHidesTheBarsAndOpensOverAnotherPopup) {
    StartAt(40);
    // Opens another popup beforehand. The invitation has to appear over it and leave it open
    // underneath.
    menu->RateUsOnClick();
    // The whole string is kept as the friend's ID, while the part between the dashes, "Nova",
    // becomes the displayed name.
    FirebaseScript::OnInvitationReceived.Raise("inviter-Nova-purple");
    EXPECT_TRUE(Shown(menu->Invitation->gameObject()));
    EXPECT_EQ(menu->Invitation->FriendIDInMain, "inviter-Nova-purple");
    EXPECT_EQ(menu->Invitation->OpponentName->text(), "Nova");
    EXPECT_FALSE(Shown(menu->NavBar.get()));
    EXPECT_FALSE(Shown(swiper().gameObject()));
    EXPECT_TRUE(Shown(menu->RateUSPOPUp.get()));
    // The back key declines it.
    BackKey();
    // The answer counts from the key press on; only the hiding waits for the closing animation.
    EXPECT_TRUE(menu->Invitation->Answered());
    Settle();
    EXPECT_FALSE(Shown(menu->Invitation->gameObject()));
}

// A "no" answer and a friend who never came both show the friend-did-not-come popup, each time.
TEST_F(SocialPopupsTest, ANoAnswerAndAWaitingTimeOutEachShowTheDidNotComePopup) {
    StartAt(40);
    for (auto* event : {&FirebaseScript::OnResponseReceived, &PhotonRoom::OnFriendTimeOut}) {
        // Puts the popup back to hidden and scale 0 before each event. Otherwise the second round
        // would pass on what the first one left behind.
        menu->InvitationRejected->gameObject()->SetActive(false);
        menu->InvitationRejected->Popup->transform()->SetLocalScale({0, 0, 1});
        event->Raise();
        EXPECT_TRUE(Shown(menu->InvitationRejected->gameObject()));
        Settle();
        EXPECT_FLOAT_EQ(menu->InvitationRejected->Popup->transform()->localScale().x, 1);
    }
}

TEST_F(SocialPopupsTest, TheFriendLeftPopupForgetsTheInvitationAndItsButtonCancelsTheGame) {
    StartAt(40);
    game().ReceivedInvitation = "inviter-Nova-blue;";
    PhotonRoom::OnInvitationIsCancelled.Raise();
    EXPECT_TRUE(Shown(menu->FriendLeft.get()));
    Settle();
    // The animated panel is the first child, so the layer's own scale would say nothing about the
    // opening.
    EXPECT_FLOAT_EQ(menu->FriendLeft->transform()->GetChild(0)->localScale().x, 1);
    EXPECT_EQ(game().ReceivedInvitation, "");
    {
        auto store = platform::KeyValueStore::open(dir / "prefs.db");
        ASSERT_TRUE(store);
        // The default "?" separates a stored empty string from a key that was never written.
        EXPECT_EQ((*store)->get_string("ReceivedInvitation", "?"), "");
    }
    // Closed again after the friend game was cancelled elsewhere: cleared and saved all the same.
    game().ReceivedInvitation = "late-Vega-blue;";
    int clicks = Played("Click");
    Tap(*menu->BackBtn->gameObject());
    Settle();
    EXPECT_FALSE(Shown(menu->FriendLeft.get()));
    EXPECT_EQ(game().ReceivedInvitation, "");
    // Exactly one leave, so neither the cancellation event nor the animation adds another.
    EXPECT_EQ(std::count(multiplayer.calls.begin(), multiplayer.calls.end(), "LeaveRoom"), 1) << "the game is cancelled";
    // This button closes without a click sound, so the count must not move.
    EXPECT_EQ(Played("Click"), clicks);
}

TEST_F(SocialPopupsTest, WaitingForAFriendAndGivingUpLeaveTheCareerPanelWithTheirMusic) {
    StartAt(40);
    struct Case {
        // A pointer to a member function lets both menu steps go through the same checks.
        void (quabon::UI_Manageer::*step)();
        std::string clip;
    };
    for (const Case& c : {Case{&quabon::UI_Manageer::GoToWaitingFriend, "PlayerIsWaiting"},
                          Case{&quabon::UI_Manageer::GoBackToOnlineMainAfterTimeOut, "OnlineMainMusic"}}) {
        // Switched on again for each step, because the previous one has hidden it.
        menu->Campaign_Panel->SetActive(true);
        int before = Played(c.clip);
        ((*menu).*c.step)();
        EXPECT_FALSE(menu->Campaign_Panel->activeSelf()) << c.clip;
        EXPECT_EQ(Played(c.clip), before + 1) << c.clip;
    }
}

TEST_F(SocialPopupsTest, ThePopupsTextsFollowTheAppLanguage) {
    StartAt(40);
    auto* texts = Find("LocalizationInMain")->GetComponent<quabon::LocalizationInMain>().get();
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->FacebookTitle->text(), "Connect to Facebook");
    EXPECT_EQ(texts->FriendLeftMsg->text(), "Your friend has left the game.");
    EXPECT_EQ(texts->FriendsTitle->text(), "Friends List");
    EXPECT_EQ(texts->AlreadyPending.front()->text(), "Pending");
    game().SetAppLang("fr");
    // The language is set in the player's record and in the localization service; the texts change
    // over in the frame run next.
    quabon::GamePlatform::Get().localization().set_language("fr");
    run->runner->Step();
    // Compares against the English text only, so the test doesn't depend on the wording of the
    // translation.
    EXPECT_NE(texts->FacebookTitle->text(), "Connect to Facebook");
    EXPECT_NE(texts->FriendsTitle->text(), "Friends List");
}

}  // namespace
