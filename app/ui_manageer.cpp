/*
 * Runs the home screen's main menu: it wires the buttons, keeps the coin and spin counters
 * current, shows or hides the navigation bars and routes the back key. Start puts the view in its
 * first state, attaches the button handlers and subscribes to events of the account, room and game
 * manager classes. UnSubscribe drops those event subscriptions when the object is disabled or
 * destroyed. Update polls the key, and GetBack hands it to a single open thing. Scene references
 * are tested before use, so a missing part leaves out its own step and the rest goes on.
 */
#include "engine/core.h"
#include "app/ui_manageer.h"

#include "social/delete_user_account.h"

#include <string>

#include "app/game_manager_script.h"
#include "app/paging_controller.h"
#include "daily/custom_grid_ui.h"
#include "daily/daily_challenge_ui.h"
#include "daily/milestone_slider.h"
#include "app/exit_game.h"
#include "app/app_language.h"
#include "online/choose_difficulty_script.h"
#include "online/online_ui_script.h"
#include "online/online_invitation_rejection.h"
#include "online/round_invitation_script.h"
#include "rewards/spinner.h"
#include "rewards/xp_bar.h"
#include "social/delete_user_account.h"
#include "social/friends_list_script.h"
#include "social/leader_board_script.h"
#include "lookup/translation_script.h"
#include "online/photon_room.h"
#include "social/facebook_manager_script.h"
#include "social/rate_us.h"
#include "engine/ui/input.h"
#include "platform/platform_services.h"
#include "social/firebase_script.h"

namespace quabon {

namespace {

// A null object counts as not shown. The parents count too: a popup that is active itself but lies
// under a hidden parent is not shown.
bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
// Lets callers pass a component as well as a game object; a component is as visible as the object
// it sits on.
template <typename T>
bool Shown(const engine::Ref<T>& ref) {
    if constexpr (std::is_same_v<T, engine::GameObject>) return Shown(ref.get());
    else return ref && Shown(ref->gameObject());
}
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Takes the spin count afresh whenever the object is enabled. Without a game manager the count is
// 0, which hides the badge.
void UI_Manageer::OnEnable() {
    spinCount = GameManagerScript::Instance ? GameManagerScript::Instance->spinerCount : 0;
    ControlSpin(spinCount);
    // Removing before adding keeps a single subscription however often this runs; a second one
    // would call the handler twice for one change. Start uses the same pair for its events.
    GameManagerScript::OnUpdateCoins.Remove(this, &UI_Manageer::SetTheCoinsText);
    GameManagerScript::OnUpdateCoins.Add(this, &UI_Manageer::SetTheCoinsText);
}

void UI_Manageer::Start() {
    // 1. The side menu's Android layout; the other layout's buttons stay unwired.
    SetShown(AndroidLayout, true);
    if (DeleteAccountAndroid) {
        DeleteAccountAndroid->onClick().RemoveListener(this, &UI_Manageer::ShowDeleteAccountPopup);
        DeleteAccountAndroid->onClick().AddListener(this, &UI_Manageer::ShowDeleteAccountPopup);
    }
    SetShown(IosLayout, false);
    // 2. The career view starts on the solar system.
    backStatus = BackStatus::Home;
    SetBackButtonStatus();
    // 3. The settings switches.
    ReadToggles();
    // 4. The side menu waits off screen.
    if (Menu && Menu_Initial_Pos) Menu->transform()->SetPosition(Menu_Initial_Pos->transform()->position());
    if (FacebookPopUPLayer) FacebookPopUPLayer->gameObject()->SetActive(false);
    // 5. Button listeners.
    const std::array<std::pair<ui::Button*, void (UI_Manageer::*)()>, 12> listeners{{
        {Menu_Back_Button.get(), &UI_Manageer::Hide_Menu_Animation},
        {Menu_Facebook_Button.get(), &UI_Manageer::Facebook_Popup_On},
        {Menu_Translator_Button.get(), &UI_Manageer::Translator_Popup_On},
        {Facebook_Popup_Back_Button.get(), &UI_Manageer::Facebook_Popup_Off},
        {RateUsButtonMenu.get(), &UI_Manageer::RateUsOnClick},
        {AppLanguage.get(), &UI_Manageer::ShowAppLang},
        {PrivacyPolicy.get(), &UI_Manageer::PrivacyPolicyOnClick},
        {TermOfUse.get(), &UI_Manageer::TermsOnClick},
        {Sound_Button.get(), &UI_Manageer::Sound},
        {Music_Button.get(), &UI_Manageer::Music},
        {Notification_Button.get(), &UI_Manageer::Notification},
        {AddImg.get(), &UI_Manageer::SetImage},
    }};
    // Buttons that the scene does not have are null and are passed over.
    for (auto [button, handler] : listeners) {
        if (!button) continue;
        button->onClick().RemoveListener(this, handler);
        button->onClick().AddListener(this, handler);
    }
    // 6. Events.
    FirebaseScript::OnLeaderboardIsLoaded.Remove(this, &UI_Manageer::FillTheLeaderBoardHandler);
    FirebaseScript::OnLoggedIn.Remove(this, &UI_Manageer::ActivateFacebookButtons);
    FirebaseScript::OnLoggedIn.Add(this, &UI_Manageer::ActivateFacebookButtons);
    if (ExitGamePopup) ExitScript = ExitGamePopup->GetComponent<ExitGame>();
    if (ConnectToFacebookBtn) {
        // A lambda cannot be compared for removal, so the listener is identified by its owner and
        // the name given here. Both calls must use the same name.
        ConnectToFacebookBtn->onClick().RemoveListener(this, "LogIn");
        ConnectToFacebookBtn->onClick().AddListener(this, "LogIn", [] { FacebookManagerScript::LogIn(); });
    }
    FirebaseScript::OnInvitationReceived.Remove(this, &UI_Manageer::ReceiveInvitation);
    FirebaseScript::OnInvitationReceived.Add(this, &UI_Manageer::ReceiveInvitation);
    PhotonRoom::OnFriendTimeOut.Remove(this, &UI_Manageer::FriendTimeOut);
    PhotonRoom::OnFriendTimeOut.Add(this, &UI_Manageer::FriendTimeOut);
    // A friend's response goes to the same handler as a timeout, so FriendTimeOut has to suit
    // both.
    FirebaseScript::OnResponseReceived.Remove(this, &UI_Manageer::FriendTimeOut);
    FirebaseScript::OnResponseReceived.Add(this, &UI_Manageer::FriendTimeOut);
    if (BackBtn) {
        BackBtn->onClick().RemoveListener(this, &UI_Manageer::ExitYourFriend);
        BackBtn->onClick().AddListener(this, &UI_Manageer::ExitYourFriend);
    }
    PhotonRoom::OnInvitationIsCancelled.Remove(this, &UI_Manageer::MyFriendLeftRoom);
    PhotonRoom::OnInvitationIsCancelled.Add(this, &UI_Manageer::MyFriendLeftRoom);
    // 7. The Milky Way campaign button and the career back button, chosen once for the scene.
    auto* game = GameManagerScript::Instance.get();
    if (MilkyWayCampignButton) {
        // The button gets one of two handlers. On return from the tutorial game it ends the
        // tutorial; otherwise it starts play. The flag is read only here in Start, so a later
        // change does not swap the handler.
        if (game && game->returnFromIngameForTutorial)
            MilkyWayCampignButton->onClick().AddListener(this, &UI_Manageer::HideMilkyTutorial);
        else
            MilkyWayCampignButton->onClick().AddListener(this, &UI_Manageer::PlayFromMilkyWay);
    }
    // This listener is added only on return for the daily tutorial; in other cases Start leaves
    // the navigation button as it is.
    if (DailyBtnInNavBar && game && game->returnFromIngameForDailyTutorial)
        DailyBtnInNavBar->onClick().AddListener(this, &UI_Manageer::PlayFirstDaily);
    if (CampignBackBtn) CampignBackBtn->onClick().AddListener(this, &UI_Manageer::CareerBackButton);
    // 8.
    CheckFacebookStatus();
    ShowPlanetSelector();
    SetTheCoinsText();
    // 9.
    if (LeaderBoard) LeaderBoard->onClick().AddListener(this, &UI_Manageer::ShowTheLeaderBoard);
    // The matching removal stands in step 6.
    FirebaseScript::OnLeaderboardIsLoaded.Add(this, &UI_Manageer::FillTheLeaderBoardHandler);
    FirebaseScript::OnLeaderboardNotLoaded.Remove(this, &UI_Manageer::LeaderboardNotLoaded);
    FirebaseScript::OnLeaderboardNotLoaded.Add(this, &UI_Manageer::LeaderboardNotLoaded);
    FirebaseScript::OnUsersDetailsNotLoaded.Remove(this, &UI_Manageer::UsersDetailsNotLoaded);
    FirebaseScript::OnUsersDetailsNotLoaded.Add(this, &UI_Manageer::UsersDetailsNotLoaded);
    GameManagerScript::OnSpinValueChanged.Remove(this, &UI_Manageer::ControlSpinnerStatus);
    GameManagerScript::OnSpinValueChanged.Add(this, &UI_Manageer::ControlSpinnerStatus);
    // 10.
    for (const auto* button : {&ContinueOnlineTutorial, &ContinueDailyTutorial})
        if (*button) (*button)->onClick().AddListener(this, &UI_Manageer::GoBackToCampaign);
    // 11.
    if (Version) Version->SetText("Version " + platform::Device::application_version());
    // 12. Factor is at least 1, so the backgrounds always cover the screen.
    float scale = (game ? game->Factor() : 1.0f) + 0.1f;
    // The extra 0.1 gives a margin beyond the screen edges: a factor of 1 gives a scale of 1.1,
    // and 1.3 gives 1.4.
    for (auto& background : BgToSacle)
        if (background) background->transform()->SetLocalScale({scale, scale, 1});
    // 13.
    SetScroll();
    // 14.
    if (Translator) TranslatorScript = Translator->GetComponent<TranslationScript>();
    // GetBack tests RateUSPOPUp to see whether the rate popup is open, but closes it through this
    // script, which is found on the layer's object.
    if (RateUsLayer) RateScript = RateUsLayer->gameObject()->GetComponent<RateUsScript>();
    // 15. The profile popup.
    if (OpenPlayerDetails) OpenPlayerDetails->onClick().AddListener(this, &UI_Manageer::ShowPlayerDetails);
    if (input) input->onEndEdit().AddListener(this, &UI_Manageer::EndNameEditing);
    if (LaterSetNameBtn) LaterSetNameBtn->onClick().AddListener(this, &UI_Manageer::LaterSetName);
    if (SetNameNowBtn) SetNameNowBtn->onClick().AddListener(this, &UI_Manageer::SetNameNow);
    if (PlayCurrentLevelButton) PlayCurrentLevelButton->onClick().AddListener(this, &UI_Manageer::PlayCurrentLevel);
    if (currentLevelTxt && game) currentLevelTxt->SetText(std::to_string(game->Current_Level));
}

void UI_Manageer::Update() { GetBack(); }

void UI_Manageer::OnDisable() { UnSubscribe(); }
void UI_Manageer::OnDestroy() { UnSubscribe(); }

// These events belong to classes, not to this object, so a listener left behind could be called
// after the menu is gone. Runs on disable and again on destroy; Start likewise removes listeners
// that may not have been added, so removal must tolerate that.
void UI_Manageer::UnSubscribe() {
    FirebaseScript::OnLoggedIn.Remove(this, &UI_Manageer::ActivateFacebookButtons);
    FirebaseScript::OnInvitationReceived.Remove(this, &UI_Manageer::ReceiveInvitation);
    PhotonRoom::OnFriendTimeOut.Remove(this, &UI_Manageer::FriendTimeOut);
    FirebaseScript::OnResponseReceived.Remove(this, &UI_Manageer::FriendTimeOut);
    PhotonRoom::OnInvitationIsCancelled.Remove(this, &UI_Manageer::MyFriendLeftRoom);
    FirebaseScript::OnLeaderboardIsLoaded.Remove(this, &UI_Manageer::FillTheLeaderBoardHandler);
    FirebaseScript::OnLeaderboardNotLoaded.Remove(this, &UI_Manageer::LeaderboardNotLoaded);
    FirebaseScript::OnUsersDetailsNotLoaded.Remove(this, &UI_Manageer::UsersDetailsNotLoaded);
    GameManagerScript::OnUpdateCoins.Remove(this, &UI_Manageer::SetTheCoinsText);
    GameManagerScript::OnSpinValueChanged.Remove(this, &UI_Manageer::ControlSpinnerStatus);
}

// Handler of OnUpdateCoins, also called once by Start for the first display. 250 coins give
// "250$", and without a game manager the text is "0$".
void UI_Manageer::SetTheCoinsText() {
    int coins = GameManagerScript::Instance ? GameManagerScript::Instance->coinsCount : 0;
    std::string text = std::to_string(coins) + "$";
    for (const auto* counter : {&coinsTxt1, &coinsTxt2, &coinsMenu})
        if (*counter) (*counter)->SetText(text);
}

// Handler of OnSpinValueChanged. A count of 3 shows the badge with "3"; zero or less empties the
// text and hides the badge.
void UI_Manageer::ControlSpinnerStatus(int count) {
    if (count <= 0) {
        if (spinCountText) spinCountText->SetText("");
        SetShown(SpinnerCount, false);
    } else {
        if (spinCountText) spinCountText->SetText(std::to_string(count));
        SetShown(SpinnerCount, true);
    }
}

// Used by OnEnable: it sets the badge like ControlSpinnerStatus, but first has the wheel refresh
// its shuffle status, and it leaves the old text in place when it hides the badge.
void UI_Manageer::ControlSpin(int spin) {
    if (SpinScript) SpinScript->RefreshShufleStatus();
    if (spin <= 0) {
        SetShown(SpinnerCount, false);
    } else {
        SetShown(SpinnerCount, true);
        if (spinCountText) spinCountText->SetText(std::to_string(spin));
    }
}

// Shows or hides the navigation bar, the top bar and the page navigator together. Callers ask for
// the bars with status, but the word-length picker has the last word.
void UI_Manageer::BarStatus(bool status) {
    // Swiper is a component, so its object is wrapped to join the two bars in one loop. Without a
    // Swiper the reference is null and SetShown ignores it.
    engine::Ref<engine::GameObject> navigator = Swiper ? engine::Ref<engine::GameObject>(Swiper->gameObject()) : nullptr;
    // While ChooseDifficulty is open the bars are hidden even for a status of true, so they cannot
    // appear over it.
    bool show = status && !Shown(ChooseDifficulty);
    if (show && Swiper) Swiper->AddListnersToButtons();
    for (const auto* bar : {&NavBar, &TopBar, &navigator}) SetShown(*bar, show);
    // The glass marks the career button: only the career page shows it.
    SetShown(NavBarGlass, show && (!Swiper || Swiper->pageCount == 0));
}

// With true, the navigation buttons work and the navigator goes to page 2, the daily page. With
// false, the buttons lose their listeners and the navigator is hidden. The navigation and top bars
// are visible in both cases.
void UI_Manageer::CustomCaseForDailyChallenge(bool state) {
    if (Swiper) {
        if (state) {
            Swiper->AddListnersToButtons();
            Swiper->GoToSuitableMode(2, false, false);
        } else {
            Swiper->RemoveListnersFromButtons(false);
        }
    }
    SetShown(NavBar, true);
    SetShown(TopBar, true);
    if (Swiper) Swiper->gameObject()->SetActive(state);
}

// Stops paging and hides the navigator but leaves NavBar and TopBar as they are; HideBarsForDaily
// does the reverse and does not touch the navigator.
void UI_Manageer::DeactivateBars() {
    if (!Swiper) return;
    Swiper->CanMove = false;
    Swiper->RemoveListnersFromButtons(false);
    Swiper->gameObject()->SetActive(false);
}

void UI_Manageer::HideBarsForDaily() {
    SetShown(NavBar, false);
    SetShown(NavBarGlass, false);
    SetShown(TopBar, false);
}

// With the prompt already open this does nothing, so a further key press does not open it a second
// time.
void UI_Manageer::OpenExitPrompt() {
    if (ExitScript && !Shown(ExitScript)) ExitScript->ShowExitGame();
}

// Picks the frontmost of three popups and closes it by its own routine. With two open at sibling
// indexes 3 and 5, the one at 5 is chosen. Popups with different parents cannot be compared this
// way, so the one found first stays chosen. Returns false when none is open, which lets GetBack go
// on.
bool UI_Manageer::CloseFrontPopup() {
    engine::GameObject* front = nullptr;
    for (const auto* popup : {&AppLangPopup, &PlayerInfo, &DeleteAcountPopup}) {
        engine::GameObject* go = popup->get();
        if (!Shown(go)) continue;
        // They share the popups' parent: the later sibling is drawn in front.
        if (!front || (go->transform()->parent() == front->transform()->parent() &&
                       go->transform()->GetSiblingIndex() > front->transform()->GetSiblingIndex()))
            front = go;
    }
    if (!front) return false;
    // Each popup is closed through the method of its own script instead of simply being hidden, so
    // that the key has the same effect as a button.
    if (front == AppLangPopup.get()) {
        if (auto chooser = front->GetComponent<ChooseAppLanguage>()) chooser->ExitOnClick();
    } else if (front == PlayerInfo.get()) {
        LaterSetName();
    } else if (auto dialog = front->GetComponent<DeleteUserAccount>()) {
        // After a deletion only the fresh start is left; before one, the key cancels.
        if (Shown(dialog->ResponseDeletedMessage.get())) dialog->RestartTheGame();
        else dialog->CancelDelete();
    }
    // The key counts as used once a popup was found, even if its script is missing; otherwise one
    // press could also close something behind it.
    return true;
}

// One release of the back key closes the topmost open thing: an invitation, then a popup open
// over the home screen, then the screens and their panels by a fixed order of priority.
void UI_Manageer::GetBack() {
    // Acts on the release, which is reported for a single frame. Every branch below that handles
    // the key returns, so one press does not close two things.
    if (!ui::Input::GetKeyUp(ui::KeyCode::Escape)) return;
    if (Shown(Invitation)) return Invitation->NotNowOnClick();
    if (Shown(InvitationRejected)) return InvitationRejected->Back_Button_OnClick();
    if (CloseFrontPopup()) return;
    // While the side menu is open the key stays within it: first the popups opened from it, then
    // the menu itself. The page behind is not reached.
    if (isMenuActive) {
        if (Shown(Facebook_Popup)) return Hide_Facebook_Popup_Animation(false);
        if (Shown(Translator)) {
            // The return below also applies when the script is missing, so the menu is not closed
            // under an open translator.
            if (TranslatorScript) TranslatorScript->ExitTranslator(false);
            return;
        }
        if (Shown(RateUSPOPUp)) {
            if (RateScript) RateScript->ExitBton_Onclick();
            return;
        }
        return Hide_Menu_Animation();
    }
    if (Shown(XP)) return XP->ClosePopup();
    // The custom builder covers the whole home screen: the key is its own.
    if (OnlineMain && Shown(OnlineMain->CustomBuiltUI))
        if (auto builder = OnlineMain->CustomBuiltUI->GetComponent<CustomGridUI>()) return builder->BackKey();
    // Without a navigator the career page, number 0, is assumed.
    int page = Swiper ? Swiper->pageCount : 0;
    switch (page) {
        case 0:
            if (Shown(LeaderboardScript)) return LeaderboardScript->BackButtonOnClick();
            // In the Home and Planet states BackBtnOnClick decides what the key does; in any other
            // state the exit prompt opens.
            if (backStatus == BackStatus::Home || backStatus == BackStatus::Planet) return BackBtnOnClick(false);
            return OpenExitPrompt();
        case 1:
            if (OnlineMain && Shown(OnlineMain->SetNameObj)) return OnlineMain->LaterSetName();
            if (Shown(FriendPanel)) {
                // The Facebook popup can lie over the friend list, so it goes first and the list
                // stays open for the next press.
                if (Shown(Facebook_Popup)) return Hide_Facebook_Popup_Animation(false);
                return FriendPanel->ExitFriendsList();
            }
            if (Shown(LeaderboardScript)) return LeaderboardScript->BackButtonOnClick();
            // The two waiting screens are tested only while Token is shown and before Token
            // itself, so the key cancels the wait and leaves Token open.
            if (Shown(Token)) {
                if (OnlineMain && Shown(OnlineMain->CompetitiveVSFriend)) return OnlineMain->CancelPlayVsFriendOnClick();
                if (OnlineMain && Shown(OnlineMain->CompetitiveVSRandom)) return OnlineMain->CancelPlayVsRandomOnClick();
                return Token->ExitOnClick();
            }
            if (OnlineMain && Shown(OnlineMain->PrizeObj)) return OnlineMain->ExitReward();
            // A locked page has nothing to close, so the key leads back to the campaign instead of
            // to the exit prompt. The daily page does the same.
            if (Shown(OnlineNotAvailable)) return GoBackToCampaign();
            return OpenExitPrompt();
        case 2:
            if (Shown(Slider)) return Slider->PlaySliderAnimation();
            if (Shown(AlioReward)) {
                // The key is used up even without DailyUI, so the exit prompt does not open over
                // the preview.
                if (DailyUI) DailyUI->HideNextGift();
                return;
            }
            if (Shown(DailyNotAvailable)) return GoBackToCampaign();
            return OpenExitPrompt();
        case 3:
            return OpenExitPrompt();
        default:
            // On a page number outside 0 to 3 the key does nothing.
            return;
    }
}

}  // namespace quabon
