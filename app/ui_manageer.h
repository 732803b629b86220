#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

#include "app/cloneable_dictionary.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace quabon {

class AudioManagerScript;
class PagingController;
class Spinner;
class ExitGame;
class RoundInvitationScript;
class OnlineInvitationRejection;
class TranslationScript;
class RateUsScript;
class XpBar;
class TokensScriptInMainScene;
class LeaderBoardScript;
class OnlineUIScript;
class FriendsListScript;
class ChooseDifficultyScript;
class MilestoneSlider;
class Daily_Challenge_UI;
class Planet;
class Planet_Map_Manager;
struct PlayerInfo;

// The screen controller of "MainScene", on the scene object "UI_Manager": the home screen's frame
// (coin counters, spin badge, bars, back key) and the career page's views. A new one is made each
// time "MainScene" loads; other components hold it by scene reference.
class UI_Manageer : public engine::Behaviour {
public:
    enum class BackStatus { Milky = 0, Home = 1, Planet = 2 };
    // The longest name the profile popup's field takes, in code points.
    static constexpr int kPlayerNameLimit = 20;

    // Raised when the career view leaves a planet's map: the planet's name and whether with sound.
    static inline engine::Event<std::string, bool> OnMapClosed;

    // The frame.
    engine::Ref<engine::GameObject> NavBar, NavBarGlass, TopBar;
    engine::Ref<PagingController> Swiper;
    engine::Ref<engine::GameObject> ChooseDifficulty;
    engine::Ref<ui::Text> coinsTxt1, coinsTxt2, coinsMenu;
    engine::Ref<engine::GameObject> SpinnerCount;
    engine::Ref<ui::Text> spinCountText;
    int spinCount = 0;
    engine::Ref<quabon::Spinner> SpinScript;
    engine::Ref<ui::Text> Version;
    engine::Ref<engine::GameObject> AndroidLayout, IosLayout;
    engine::Ref<ui::Button> DeleteAccountAndroid;
    std::vector<engine::Ref<engine::GameObject>> BgToSacle;
    engine::Ref<engine::GameObject> ExitGamePopup;
    engine::Ref<ExitGame> ExitScript;
    bool isMenuActive = false;
    BackStatus backStatus = BackStatus::Home;
    engine::Ref<RoundInvitationScript> Invitation;
    engine::Ref<OnlineInvitationRejection> InvitationRejected;
    // The social-network connect popup: its dark layer, and its panel inside the layer's object.
    engine::Ref<ui::Image> FacebookPopUPLayer;
    engine::Ref<engine::GameObject> Facebook_Popup;
    float Facebook_Popup_Show_Duration = 0.25f;
    engine::Ref<ui::Button> SignInWithFB, ConnectToFacebookBtn, SignInWithApple;
    engine::Ref<engine::GameObject> FacebookBtnFriendList;
    engine::Ref<engine::GameObject> CoinsForFacebook, CoinsBar;
    engine::Ref<ui::Text> CoinsTxtFB;
    // The friend-left popup (its panel is the first child) and its button.
    engine::Ref<engine::GameObject> FriendLeft;
    engine::Ref<ui::Button> BackBtn;
    engine::Ref<engine::GameObject> Translator;
    engine::Ref<TranslationScript> TranslatorScript;
    engine::Ref<engine::GameObject> RateUSPOPUp;
    engine::Ref<RateUsScript> RateScript;
    engine::Ref<XpBar> XP;
    engine::Ref<TokensScriptInMainScene> TokensPopup;  // the card top-up over an invitation
    engine::Ref<LeaderBoardScript> LeaderboardScript;
    engine::Ref<OnlineUIScript> OnlineMain;
    engine::Ref<FriendsListScript> FriendPanel;
    engine::Ref<ChooseDifficultyScript> Token;
    engine::Ref<MilestoneSlider> Slider;
    engine::Ref<engine::GameObject> AlioReward;
    engine::Ref<Daily_Challenge_UI> DailyUI;
    engine::Ref<engine::GameObject> OnlineNotAvailable, DailyNotAvailable;
    // The side menu, its settings and the profile popup.
    engine::Ref<engine::GameObject> Menu;
    engine::Ref<engine::GameObject> Menu_Initial_Pos, Menu_Target;
    float Menu_Show_Duration = 0.3f;
    engine::Ref<ui::Button> Menu_Back_Button, Menu_Facebook_Button, Menu_Translator_Button, Facebook_Popup_Back_Button;
    engine::Ref<ui::Button> RateUsButtonMenu, AppLanguage, PrivacyPolicy, TermOfUse;
    engine::Ref<engine::GameObject> PlayerNameObj;
    engine::Ref<ui::Text> PlayerNameTxt;
    engine::Ref<ui::Image> PlayerImg;
    engine::Ref<engine::GameObject> playerHemlet, playerMask;
    engine::Ref<ui::Button> Sound_Button, Music_Button, Notification_Button;
    ui::Sprite Sound_Butto_On, Sound_Button_Off, Music_Button_On, Music_Button_Off, Notification_Button_On,
        Notification_Button_Off;
    bool Sound_Enable = false, Music_Enable = false, Notification_Enable = false;
    engine::Ref<engine::GameObject> AppLangPopup;
    engine::Ref<ui::Image> RateUsLayer;
    engine::Ref<engine::GameObject> DeleteAcountPopup;
    engine::Ref<engine::GameObject> PlayerInfo;
    engine::Ref<ui::Button> OpenPlayerDetails, LaterSetNameBtn, SetNameNowBtn, AddImg;
    engine::Ref<ui::Image> PlayerImgInPopup;
    engine::Ref<engine::GameObject> hemletInPopup, maskInPopup;
    engine::Ref<ui::InputField> input;
    engine::Ref<ui::Text> playerField;
    std::string nameToFill;
    // The no-internet popup.
    engine::Ref<ui::Image> NoInternetLayer;
    engine::Ref<engine::GameObject> NoInternetPOPUp;
    // The menu tutorials.
    engine::Ref<ui::Image> PopupLayer;
    engine::Ref<engine::GameObject> MilkyTutorial, MilkyAliobi;
    engine::Ref<ui::Image> MilkyHand;
    engine::Ref<engine::GameObject> SolarSun, SolarTitle;
    engine::Ref<engine::GameObject> Campaign_Panel, CampignTutorial, CampignAliobi, CampignAliobiMsg;
    engine::Ref<ui::Image> CampignHand;
    engine::Ref<ui::Canvas> Mercury;
    engine::Ref<engine::GameObject> FirstDailyTutorial, AlioDaily;
    engine::Ref<quabon::Planet_Map_Manager> PlanetsParent;
    engine::Ref<engine::GameObject> OnlineTutorial;
    engine::Ref<ui::Image> OnlineHand;
    engine::Ref<engine::GameObject> OnlineBtnPos;
    engine::Sequence handSeq;
    // The lock overlays' continue buttons.
    engine::Ref<ui::Button> ContinueOnlineTutorial, ContinueDailyTutorial;

    // The career page.
    std::string PlanetName;
    engine::Ref<engine::GameObject> Milky_Way_Panel;
    engine::Ref<engine::GameObject> BackParent, LeaderParent;
    engine::Ref<ui::Button> CampignBackBtn;
    engine::Ref<ui::Image> CampignBackImg;
    engine::Ref<engine::GameObject> Ring;
    ui::Sprite homePic, mercuryPic, venusPic, earthPic, marsPic, jupiterPic, saturnPic, uranusPic, neptunPic;
    engine::Ref<engine::GameObject> PlanetSelector;
    engine::Ref<engine::GameObject> mercury, venus, earth, mars, jupiter, saturn, uranus, neptune;
    engine::Ref<ui::Canvas> SunSelectorCanvas;
    engine::Ref<engine::GameObject> FirstSun;
    engine::Ref<engine::GameObject> ScrollableInCareer;
    std::vector<engine::Ref<engine::GameObject>> Planets;
    engine::Ref<quabon::Planet> Map;
    engine::Ref<ui::Button> MilkyWayCampignButton;
    engine::Ref<ui::Button> DailyBtnInNavBar;
    engine::Ref<ui::Button> LeaderBoard;
    engine::Ref<ui::Button> PlayCurrentLevelButton;
    engine::Ref<ui::Text> currentLevelTxt;
    bool CampaignLeader = false;

    // The frame.
    void UnSubscribe();
    void SetTheCoinsText();
    void ControlSpinnerStatus(int count);
    void ControlSpin(int spin);
    void BarStatus(bool status);
    void CustomCaseForDailyChallenge(bool state);
    void DeactivateBars();
    void HideBarsForDaily();
    void GetBack();
    // Closes the front-most open popup of the home screen (language, profile, account deletion) as
    // its own button does; false when none is open.
    bool CloseFrontPopup();

    // The career page.
    void BackBtnOnClick(bool state);
    void SetBackButtonStatus();
    void ShowMilky();
    void HideMilky();
    void ResetCampign();
    void GetPlanetName(const std::string& name);
    void ShowPlanetSelector();
    void SetScroll();
    void Play(bool click, bool daily);
    void Competitive(bool click);
    void OpenPlanetMap(const std::string& planetName);
    void PlayCurrentLevel();
    static bool IsTenLevel(int lvlID, int classID);
    void ShowTheLeaderBoard();
    void FillTheLeaderBoard(std::shared_ptr<CloneableDictionary<std::string, quabon::PlayerInfo>> slots);
    // The Popup_Index of a first play of the current career level L.
    static int CurrentLevelPopupIndex(int L);

    // The side menu, settings and profile popup (ui_manageer_menu.cpp).
    void Show_Menu_Animation();
    void Hide_Menu_Animation();
    void ReturnMenuToItsPosition();
    static void Set_Button_Color(bool Enable, const ui::Sprite& Enable_Sprite, const ui::Sprite& Disable_Sprite,
                                 ui::Button* button);
    void Sound();
    void Music();
    void Notification();
    void Translator_Popup_On();
    void ShowAppLang();
    void RateUsOnClick();
    void TermsOnClick();
    void PrivacyPolicyOnClick();
    void ShowDeleteAccountPopup();
    void ShowPlayerDetails();
    void OnClickHandler();
    void Handler(ui::InputField* field);
    void FixLetters(ui::InputField* field);
    void SetNameNow();
    void LaterSetName();
    void SetImage();
    // The no-internet popup (ui_manageer_menu.cpp).
    void NoInternetConnection();
    // Something the player asked for could not be done (the leaderboard or the friends' details not
    // loaded, no match room): the loading overlay goes and the message popup says so, by key.
    void ShowMessage(std::string_view title_key, std::string_view message_key);
    void OpenMessagePopup();

    // The menu tutorials and locked pages (ui_manageer_tutorials.cpp).
    void HandEffect(engine::GameObject* Hand);
    void ShowTheSunSelector();
    void ShowMilkyTutorial();
    void HideMilkyTutorial();
    void ShowAlioForDailyTutorial();
    void PlayFirstDaily();
    void StartOnlineTutorial();
    void ShowOnlineTutorial();
    void OnlineNotAvailableAnim();
    void DailyNotAvailableAnim();
    void GoBackToCampaign();

    // The social-network connect popup and the friend-game invitation popups (ui_manageer_social.cpp).
    void CheckFacebookStatus();
    void Facebook_Popup_On();
    void Show_Facebook_Popup_Animation();
    void Facebook_Popup_Off();
    void Hide_Facebook_Popup_Animation(bool status);
    void ActivateFacebookButtons(bool status);
    void CloseFacebookAfterSigiIn(bool isNewUser);
    void SigninWithAppleButtonState(bool status);
    void ReceiveInvitation(std::string Id);
    void FriendTimeOut();
    void GoBackToOnlineMainAfterTimeOut();
    void GoToWaitingFriend();
    void MyFriendLeftRoom();
    void ExitYourFriend();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayFromMilkyWay() { Play(true, false); }
    void CareerBackButton() { BackBtnOnClick(true); }
    void LeaderboardNotLoaded() { ShowMessage("NotLoadedTitle", "BoardNotLoaded"); }
    void UsersDetailsNotLoaded() { ShowMessage("NotLoadedTitle", "FriendsNotLoaded"); }
    void FillTheLeaderBoardHandler(std::shared_ptr<CloneableDictionary<std::string, quabon::PlayerInfo>> slots) {
        FillTheLeaderBoard(std::move(slots));
    }
    void OpenExitPrompt();
    void ReadToggles();
    void ToggleAudio(std::string_view key, bool& state, const ui::Sprite& on, const ui::Sprite& off, ui::Button* button,
                     void (AudioManagerScript::*mute)(), void (AudioManagerScript::*unmute)());
    void ShowLockPanel(const engine::Ref<engine::GameObject>& overlay);
    void OpenPage(std::string_view setting);
    void EndNameEditing(std::string) { Handler(input.get()); FixLetters(input.get()); }
    engine::GameObject* PlanetIcon(int classID) const;
    bool shown_planets_selector_ = false;
};

}  // namespace quabon
