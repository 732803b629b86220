#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

namespace quabon {

class ChooseAppLanguage;

// The fixed texts of "MainScene", filled by key in the app language when the scene starts and again
// on every change of the app language. Elements of panels still to come stay empty references.
class LocalizationInMain : public engine::Behaviour {
public:
    // Navigation bar.
    engine::Ref<ui::Text> CareerNav, CompetitiveNav, DailyNav, SpinnerNav;
    // Career page.
    engine::Ref<ui::Text> solarTxt, kelperTxt, hrTxt, CareerBack;
    // Pages standing in for the online, daily and prize-wheel screens.
    engine::Ref<ui::Text> CompetitveTitle, PlayVsFriend, PlayVsRandom, DailyChallengeTitle, SpinnerTitle;
    // Lock overlays.
    engine::Ref<ui::Text> OnlineContinue, DailyContinue;
    // Career leaderboard.
    engine::Ref<ui::Text> LeaderboardTitle, LeaderboardUserName, LeaderboardScore;
    // Side menu (Android entries).
    engine::Ref<ui::Text> MenuTitle, FBBtnTxt, RateUsBtn, TranslationBtnTxt, AppLangText, PrivacyBtn, TermsBtn,
        DeleteAccountAndroid;
    // Exit prompt.
    engine::Ref<ui::Text> ExitUpper, ExitMsg, StayInGame, LeaveGame;
    // Experience popup.
    engine::Ref<ui::Text> XPNext, XPTxt;
    // Menu tutorials.
    engine::Ref<ui::Text> CampaignTutorial, MilkyTutorial, FirstDailyTutorial;
    // Profile popup.
    engine::Ref<ui::Text> EnterName, Later, Set;
    // Account-deletion dialog.
    engine::Ref<ui::Text> DeleteTitle, DeleteCancel;
    // Rate popup.
    engine::Ref<ui::Text> RateText, RateHelp, RateNope, RateSure;
    // No-internet popup.
    engine::Ref<ui::Text> NoNetTitle, NoNetMessage, NoNetBack;
    // Friends screen: title, the tab strip's two states, column captions, search, connect button.
    engine::Ref<ui::Text> FriendsTitle, FriendsTabOn, RequestsTabOff, FriendsTabOff, RequestsTabOn;
    engine::Ref<ui::Text> FriendsUserName, FriendsAvatar, RequestsUserName, RequestsAvatar;
    engine::Ref<ui::Text> FriendPlayCaption, FriendAddCaption, RequestsCaption, FriendEmpty, FindFriend, FBConnectFriends;
    // Friends screen rows: pending labels of the friends and search rows, Play and Add buttons.
    std::vector<engine::Ref<ui::Text>> AlreadyPending, SuggestedPending, AlreadyPlay, SuggestedAdd;
    // Social-network connect popup, side menu (iOS entries).
    engine::Ref<ui::Text> FacebookTitle, FacebookMsg, FacebookMsg2, FacebookMsg3, FBConnect, FBSign, AppleSign;
    // Friend-left popup.
    engine::Ref<ui::Text> FriendLeftMsg, FriendLeftBack;
    // App-language popup, whose labels name the languages.
    engine::Ref<ChooseAppLanguage> AppLangPopup;

    void FillTexts();
    void ChangeAppLanguageHandler();

    void Start() override;
    void OnDestroy() override;

private:
    int language_listener_ = 0;
};

}  // namespace quabon
