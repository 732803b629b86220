// The main menu's part in connecting the social network (the connect popup, the buttons before and
// after, the connect reward) and in friend-game invitations (the invitation, the friend who did not
// come, the inviting friend who left).
#include "engine/core.h"

#include <string>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "online/online_ui_script.h"
#include "online/choose_difficulty_script.h"
#include "online/online_invitation_rejection.h"
#include "online/round_invitation_script.h"
#include "app/ui_manageer.h"
#include "app/ui_manageer_parts.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "social/firebase_script.h"
#include "online/photon_lobby.h"
#include "social/facebook_coins_animation.h"
#include "social/facebook_manager_script.h"

namespace quabon {

namespace {

using namespace menu_parts;

// Used for both the growth and the shrink of the friend-left panel.
constexpr float kFriendLeftSeconds = 0.2f;

// An overload for buttons beside the one for game objects in menu_parts; the argument's type
// decides which is called.
void SetShown(const engine::Ref<ui::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}
// Clears the stored invitation and saves at once, so the emptied value is also what the next start
// reads.
void ForgetInvitation() {
    if (auto* game = GameManagerScript::Instance.get()) {
        game->ReceivedInvitation = "";
        game->SaveDataLocally();
    }
}
void PlayOnlineMusic(const std::string& clip) {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayOnlineBG(clip);
}

}  // namespace

// Acts just when the social network is already connected: it hides both connect buttons and drops
// the click handlers of the popup's own button. Otherwise the buttons stay as they are.
void UI_Manageer::CheckFacebookStatus() {
    if (!FacebookManagerScript::LoggedIn()) return;
    SetShown(Menu_Facebook_Button, false);
    SetShown(SignInWithFB, false);
    if (ConnectToFacebookBtn) ConnectToFacebookBtn->onClick().RemoveAllListeners();
}

// Writes the current balance and activates the layer before the animation starts. A balance of 120
// reads "120$", and without a game manager it reads "0$".
void UI_Manageer::Facebook_Popup_On() {
    int coins = GameManagerScript::Instance ? GameManagerScript::Instance->coinsCount : 0;
    if (CoinsTxtFB) CoinsTxtFB->SetText(std::to_string(coins) + "$");
    if (FacebookPopUPLayer) FacebookPopUPLayer->gameObject()->SetActive(true);
    Show_Facebook_Popup_Animation();
}

void UI_Manageer::Show_Facebook_Popup_Animation() {
    Click();
    // The fade and the growth are joined and have the same length, so the layer and the popup
    // arrive together.
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (FacebookPopUPLayer) sequence.Append(ui::UITweens::Fade(FacebookPopUPLayer.get(), 1, Facebook_Popup_Show_Duration));
    if (Facebook_Popup)
        sequence.Join(engine::Tweens::Scale(Facebook_Popup->transform(), 1, Facebook_Popup_Show_Duration));
}

void UI_Manageer::Facebook_Popup_Off() { Hide_Facebook_Popup_Animation(true); }

// The argument decides whether a click is heard; the popup closes either way.
void UI_Manageer::Hide_Facebook_Popup_Animation(bool status) {
    if (status) Click();
    // The end callback holds its own reference to the layer, so it does not need this component.
    engine::Ref<ui::Image> layer = FacebookPopUPLayer;
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (layer) sequence.Append(ui::UITweens::Fade(layer.get(), 0, Facebook_Popup_Show_Duration));
    if (Facebook_Popup)
        sequence.Join(engine::Tweens::Scale(Facebook_Popup->transform(), 0, Facebook_Popup_Show_Duration));
    // The layer is switched off after the fade, not before, or the closing would not be seen.
    sequence.OnComplete([layer] {
        if (layer) layer->gameObject()->SetActive(false);
    });
}

void UI_Manageer::ActivateFacebookButtons(bool) {
    // One sign-in is handled per main scene.
    FirebaseScript::OnLoggedIn.Remove(this, &UI_Manageer::ActivateFacebookButtons);
    // The event's argument is not used; the buttons follow the social network's own state. If that
    // is not connected, the three buttons are shown and the method ends there.
    bool logged_in = FacebookManagerScript::LoggedIn();
    SetShown(Menu_Facebook_Button, !logged_in);
    SetShown(SignInWithFB, !logged_in);
    SetShown(FacebookBtnFriendList, !logged_in);
    if (!logged_in) return;
    // From here on the player is connected: the friends are fetched, the connect button loses its
    // handlers, the popup closes, and the reward is claimed last.
    if (GameManagerScript::Instance) GameManagerScript::Instance->GetFacebookFriends();
    if (ConnectToFacebookBtn) ConnectToFacebookBtn->onClick().RemoveAllListeners();
    Hide_Facebook_Popup_Animation(true);
    CloseFacebookAfterSigiIn(false);
}

// The flying coins show only a reward the cloud paid: a social-network account is paid once.
void UI_Manageer::CloseFacebookAfterSigiIn(bool) {
    // The text is set before the claim, so it shows the balance as it stands at that moment.
    int coins = GameManagerScript::Instance ? GameManagerScript::Instance->coinsCount : 0;
    if (CoinsTxtFB) CoinsTxtFB->SetText(std::to_string(coins) + "$");
    engine::Ref<UI_Manageer> self(this);
    // The answer comes through a callback, which tests the component before showing the coins and
    // their bar.
    FacebookCoinsAnimation::ClaimReward([self] {
        if (!self) return;
        SetShown(self->CoinsForFacebook, true);
        SetShown(self->CoinsBar, true);
    });
}

// The button and the name label take turns. With false the label and its plate are shown with the
// stored name and the button is hidden; with true the button appears and the label is not touched.
void UI_Manageer::SigninWithAppleButtonState(bool status) {
    if (!status) {
        auto* game = GameManagerScript::Instance.get();
        SetShown(PlayerNameObj, true);
        EnableParentImage(PlayerNameObj);
        if (PlayerNameTxt && game) PlayerNameTxt->SetText(PlainShaping(game->PlayerName));
    }
    SetShown(SignInWithApple, status);
}

void UI_Manageer::ReceiveInvitation(std::string Id) {
    BarStatus(false);
    if (!Invitation) return;
    // Activated before Show, so the invitation is already active when it receives the id.
    Invitation->gameObject()->SetActive(true);
    Invitation->Show(Id);
}

// Same order as for an invitation: the object becomes active, then its popup is told to show.
void UI_Manageer::FriendTimeOut() {
    if (!InvitationRejected) return;
    InvitationRejected->gameObject()->SetActive(true);
    InvitationRejected->ShowPopup();
}

// This and GoToWaitingFriend both leave the career panel for the online side; they differ in the
// music they start.
void UI_Manageer::GoBackToOnlineMainAfterTimeOut() {
    SetShown(Campaign_Panel, false);
    PlayOnlineMusic("online_main");
}

void UI_Manageer::GoToWaitingFriend() {
    SetShown(Campaign_Panel, false);
    PlayOnlineMusic("player_waiting");
}

// Shows the popup and forgets the invitation once the panel has grown. Without a panel there is no
// tween to wait for, so it is forgotten immediately.
void UI_Manageer::MyFriendLeftRoom() {
    SetShown(FriendLeft, true);
    auto* panel = FirstChild(FriendLeft);
    if (!panel) return ForgetInvitation();
    engine::Tweens::Scale(panel, 1, kFriendLeftSeconds).SetTarget(this).OnComplete(ForgetInvitation);
}

// Closes what MyFriendLeftRoom opened. The online game is cancelled when the panel has shrunk, not
// at the tap, unless there is no panel and everything happens at once.
void UI_Manageer::ExitYourFriend() {
    engine::Ref<engine::GameObject> popup = FriendLeft;
    engine::Ref<UI_Manageer> self(this);
    auto close = [popup, self] {
        // Clearing again does no harm, as the value is simply emptied a second time, and it covers
        // a tap made before the opening tween ended.
        ForgetInvitation();
        if (PhotonLobby::Instance) PhotonLobby::Instance->CancelOnLineGame();
        if (popup) popup->SetActive(false);
        // The invitation hid the bars for the wait; the home screen gets them back.
        if (self) self->BarStatus(true);
    };
    auto* panel = FirstChild(FriendLeft);
    if (!panel) return close();
    engine::Tweens::Scale(panel, 0, kFriendLeftSeconds).SetTarget(this).OnComplete(close);
}

}  // namespace quabon
