/*
 * Fills the main scene's fixed texts from their keys. Start subscribes to language changes and
 * then runs FillTexts once, and each change runs the whole of FillTexts again, so a text set here
 * must not hold state that a refill would lose. The listener id from the subscription is kept for
 * OnDestroy.
 */
#include "app/localization_in_main.h"

#include <string>

#include "app/app_language.h"
#include "app/game_manager_script.h"

namespace quabon {

void LocalizationInMain::Start() {
    engine::Ref<LocalizationInMain> self(this);
    // The listener checks its Ref before the call, so a language change after this component is
    // destroyed does nothing.
    language_listener_ = SubscribeLanguageChanged(language_listener_, [self] {
        if (self) self->ChangeAppLanguageHandler();
    });
    FillTexts();
}

void LocalizationInMain::OnDestroy() { UnsubscribeLanguageChanged(language_listener_); }

void LocalizationInMain::ChangeAppLanguageHandler() { FillTexts(); }

void LocalizationInMain::FillTexts() {
    // The texts the builders bound to their keys, then the elements filled in their own way.
    RefillLocalizedTexts();
    // Elements go in without a check, so this relies on SetLocalizedText accepting an empty
    // reference. A new element needs a line here unless the builders bind it to a key; otherwise
    // it keeps its text when the language changes.
    SetLocalizedText(CareerNav, "Career");
    SetLocalizedText(CompetitiveNav, "Competitive");
    SetLocalizedText(DailyNav, "DailyChallengeNav");
    SetLocalizedText(SpinnerNav, "Spinner");

    SetLocalizedText(solarTxt, "MilkySolar");
    SetLocalizedText(kelperTxt, "MilkyKelper");
    SetLocalizedText(hrTxt, "MilkyHR");
    // The key "Back" also serves the no-internet and friend-left popups, so a change to its text
    // shows in those places too.
    SetLocalizedText(CareerBack, "Back");

    SetLocalizedText(CompetitveTitle, "Competitive");
    SetLocalizedText(PlayVsFriend, "PlayVsFriend");
    SetLocalizedText(PlayVsRandom, "PlayVsRandom");
    SetLocalizedText(DailyChallengeTitle, "DailyTitle");
    SetLocalizedText(SpinnerTitle, "SpinnerTitle");

    SetLocalizedText(OnlineContinue, "Continue");
    SetLocalizedText(DailyContinue, "Continue");

    SetLocalizedText(LeaderboardTitle, "Leaderboard");
    SetLocalizedText(LeaderboardUserName, "UserName");
    SetLocalizedText(LeaderboardScore, "Score");

    SetLocalizedText(MenuTitle, "Menu");
    SetLocalizedText(FBBtnTxt, "FBConnectMenu");
    SetLocalizedText(RateUsBtn, "Rate");
    SetLocalizedText(TranslationBtnTxt, "TranslatorTitle");
    SetLocalizedText(AppLangText, "AppLanguage");
    SetLocalizedText(PrivacyBtn, "Privacy");
    SetLocalizedText(TermsBtn, "Terms");
    SetLocalizedText(DeleteAccountAndroid, "DeleteAccount");

    SetLocalizedText(ExitUpper, "ExitUpper");
    SetLocalizedText(ExitMsg, "ExitMsg");
    SetLocalizedText(StayInGame, "StayInGame");
    SetLocalizedText(LeaveGame, "LeaveGame");

    SetLocalizedText(NoNetTitle, "NoNetTitle");
    SetLocalizedText(NoNetMessage, "NoNetMessage");
    SetLocalizedText(NoNetBack, "Back");

    // This key contains a space, and it is a different key from the "Friends" of the tabs below.
    SetLocalizedText(FriendsTitle, "Friends List");
    // Both states of each tab are filled, so switching tabs needs no new text.
    SetLocalizedText(FriendsTabOn, "Friends");
    SetLocalizedText(FriendsTabOff, "Friends");
    SetLocalizedText(RequestsTabOn, "Requests");
    SetLocalizedText(RequestsTabOff, "Requests");
    SetLocalizedText(FriendsUserName, "UserName");
    SetLocalizedText(RequestsUserName, "UserName");
    SetLocalizedText(FriendsAvatar, "Avatar");
    SetLocalizedText(RequestsAvatar, "Avatar");
    SetLocalizedText(FriendPlayCaption, "FriendPlay");
    SetLocalizedText(FriendAddCaption, "FriendAdd");
    SetLocalizedText(RequestsCaption, "RequestAction");
    SetLocalizedText(FriendEmpty, "FriendEmpty");
    SetLocalizedText(FindFriend, "FindFriend");
    SetLocalizedText(FBConnectFriends, "FBConnect");
    SetLocalizedText(FacebookTitle, "FacebookTitle");
    SetLocalizedText(FacebookMsg, "FacebookMsg");
    SetLocalizedText(FacebookMsg2, "FacebookMsg2");
    SetLocalizedText(FacebookMsg3, "FacebookMsg3");
    SetLocalizedText(FBConnect, "FBConnect");
    SetLocalizedText(FBSign, "FBSign");
    SetLocalizedText(AppleSign, "AppleSign");
    SetLocalizedText(FriendLeftMsg, "FriendLeftMsg");
    SetLocalizedText(FriendLeftBack, "Back");
    // Every row of a list gets the same key: three entries in SuggestedAdd all show the text of
    // "RequestAdd". An empty list is passed over, and a row added to a list later gets its text
    // here only at the next FillTexts.
    for (const auto& text : AlreadyPending) SetLocalizedText(text, "FriendPending");
    for (const auto& text : SuggestedPending) SetLocalizedText(text, "FriendPending");
    for (const auto& text : AlreadyPlay) SetLocalizedText(text, "FriendPlay");
    for (const auto& text : SuggestedAdd) SetLocalizedText(text, "RequestAdd");

    SetLocalizedText(CampaignTutorial, "TutorialMainCareer");
    SetLocalizedText(MilkyTutorial, "TutorialMilky");
    SetLocalizedText(FirstDailyTutorial, "TutorialMainDailyBefore");
    SetLocalizedText(EnterName, "PlayerEnterName");
    SetLocalizedText(Later, "PlayerEnterLater");
    SetLocalizedText(Set, "Next");
    // The deletion dialog shares its title key with the exit prompt, so the two titles change
    // together.
    SetLocalizedText(DeleteTitle, "ExitUpper");
    SetLocalizedText(DeleteCancel, "CancelBtn");
    SetLocalizedText(RateText, "RateText");
    SetLocalizedText(RateHelp, "RateHelp");
    SetLocalizedText(RateNope, "RateNope");
    SetLocalizedText(RateSure, "RateSure");

    if (AppLangPopup) AppLangPopup->FillLabels();
    SetLocalizedText(XPNext, "XPNext");
    // The experience label: the text of "XPLevel" and the level, shaped as a whole.
    if (XPTxt) {
        // Without a game manager the label shows 0.
        int xp = GameManagerScript::Instance ? GameManagerScript::Instance->PlayerXP : 0;
        XPTxt->SetText(LocalizedTextWith("XPLevel", std::to_string(xp)));
    }

    // Menu entries line up with the reading direction.
    bool arabic = GameManagerScript::Instance && GameManagerScript::Instance->AppLang() == "ar";
    // The list holds pointers to the members, so no reference is copied, and an entry that is
    // still empty is skipped. The alignment is set in both cases, so that a switch from Arabic to
    // another language moves the entries back to the left.
    for (const auto* entry : {&FBBtnTxt, &RateUsBtn, &TranslationBtnTxt, &AppLangText, &PrivacyBtn, &TermsBtn,
                              &DeleteAccountAndroid})
        if (*entry) (*entry)->SetAlignment(arabic ? ui::TextAnchor::MiddleRight : ui::TextAnchor::MiddleLeft);
}

}  // namespace quabon
