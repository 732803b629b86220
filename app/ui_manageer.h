#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/cloneable_dictionary.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace quabon {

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
struct PlayerInfo;

// The screen controller of "MainScene", on the scene object "UI_Manager": the home screen's frame
// (coin counters, spin badge, bars, back key) and the career page's views. A new one is made each
// time "MainScene" loads; other components hold it by scene reference.
class UI_Manageer : public engine::Behaviour {
public:
    enum class BackStatus { Milky = 0, Home = 1, Planet = 2 };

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
    engine::Ref<engine::GameObject> Facebook_Popup;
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
    // The side menu (its own screen comes later; here it opens and closes).
    engine::Ref<engine::GameObject> SideMenu;
    engine::Ref<ui::Button> Menu_Back_Button;
    engine::Ref<engine::GameObject> Menu_Initial_Pos;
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
    void FillTheLeaderBoard(std::shared_ptr<CloneableDictionary<std::string, PlayerInfo>> slots);
    // The Popup_Index of a first play of the current career level L.
    static int CurrentLevelPopupIndex(int L);

    // Smallest forms of the side menu, the exit prompt's and no-internet popup's callers, the
    // Facebook popups and the menu tutorials, until their screens land (stand_ins/ui_manageer_menus.cpp).
    void Show_Menu_Animation();
    void Hide_Menu_Animation();
    void Hide_Facebook_Popup_Animation(bool click);
    void NoInternetConnection();
    void OnlineNotAvailableAnim();
    void DailyNotAvailableAnim();
    void ShowOnlineTutorial();
    void StartOnlineTutorial();
    void ShowMilkyTutorial();
    void HideMilkyTutorial();
    void ShowAlioForDailyTutorial();
    void PlayFirstDaily();
    void GoBackToCampaign();
    void CheckFacebookStatus();
    // What the smallest forms were asked to do, in order.
    std::vector<std::string> Calls;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayFromMilkyWay() { Play(true, false); }
    void CareerBackButton() { BackBtnOnClick(true); }
    void FillTheLeaderBoardHandler(std::shared_ptr<CloneableDictionary<std::string, PlayerInfo>> slots) {
        FillTheLeaderBoard(std::move(slots));
    }
    void OpenExitPrompt();
    engine::GameObject* PlanetIcon(int classID) const;
    bool shown_planets_selector_ = false;
};

}  // namespace quabon
