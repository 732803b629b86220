#pragma once

#include <string>

#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class XpBar;
class SpinnerInGame;
class RewardedADGift;
class TutorialScript;
class Game_Mode_Manager;

// The career level-complete popup: advances the career, pays coins, stars and a drawn ability or spin
// card, refreshes the experience bar, saves, and offers the ways on. The level-complete dispatch
// activates its object, then calls SetButtons(false) and ResetComponentsForAnimation(), animates the
// popup in and calls CollectingPrizes() at the end of that animation.
//
// The whole grant is credited and saved when the popup opens, before any of it is shown: the
// flights only show what the profile already holds, so a quit, a second press or a cut animation
// never pays twice or loses a payment.
class CareerLevelRewardPopUp : public engine::Behaviour {
public:
    // For a first win, Popup_Index is the value + 1.
    enum class PopUpType {
        AlreadyPlayed = 0,
        NormalLevel = 1,
        TenLevel = 2,
        PlanetLevel = 3,
        GalaxyLevel = 4,
    };

    // Id of the replayed level, written by the planet maps' level buttons.
    static inline int LevelNumber = 0;

    PopUpType Type = PopUpType::NormalLevel;

    // Read at each opening.
    int current = 0;
    std::string abilityReward;
    int addedCoinsCount = 0;
    engine::Vector3 coinPos, starPos;
    int counter = 0, starsCount = 0;
    bool IsTutorial = false;

    // Scene references.
    engine::Ref<ui::Text> CoinsText, PopUpTitle;
    engine::Ref<ui::Button> NextLevelButton, ShowAdsButton, DailyBtn, DailyAvailableBtn, OnlineAvailableBtn;
    engine::Ref<ui::Button> SpinnerBtn;
    engine::Ref<engine::GameObject> CoinsBar, CoinsInCoinsBar, Coin, star, XPTop, Spinner;
    engine::Ref<ui::Image> AbilityImg;
    engine::Ref<SpinnerInGame> Spinner_Panel;
    engine::Ref<engine::GameObject> AllParts, Prizes, ADPopUp;
    engine::Ref<engine::GameObject> DailyAvailable, OnlineAvailable;
    engine::Ref<ui::Image> DailyAvailableSun, OnlineAvailableSun;
    engine::Ref<engine::GameObject> DailyChallengeIsReady;
    engine::Ref<engine::Transform> Container, LettersParent;
    engine::Ref<ui::Image> Background;
    engine::Ref<ui::Canvas> XPCanvas, CoinsCanvas, GridCanvas, DictionaryBtn, Settings, Home;
    std::string Rocket = "RocketIcon", Bee = "Meteor_Shower_Icon", Hint = "HintIcon", Pointer = "Point";
    engine::Ref<XpBar> XP;
    engine::Ref<RewardedADGift> ADPopupScript;
    engine::Ref<TutorialScript> Tutorial;
    engine::Ref<Game_Mode_Manager> Manager;

    void Awake() override;
    void OnEnable() override;

    // Whether the popup's buttons (and the look-up button) take taps.
    void SetButtons(bool status);
    // Hides the popup's parts and its Next button until the reward sequence shows them.
    void ResetComponentsForAnimation();
    // The reward sequence: coin flights, the drawn reward, star flights, the experience bar.
    void CollectingPrizes();

    // The next career level, in place.
    void LoadNextLevel();
    // Popup_Index for the career level now at Current_Level.
    void SetPopupStatus();
    // The daily level, in place.
    void PlayDailyChallenge();
    void ShowAdsOnclick();
    void StartSpinner();
    void GoToMilkyWayTutorial();
    void GoToTheSuitableCareer();
    void GoToPlayFirstDailyLevel();
    void GoToPlayFirstOnlineLevel();
    void NewAvailableWorld(bool daily);

    static std::string GetPlanetName(int lvl);

    // True from the opening until every flight of this opening has ended.
    bool rewardSequenceRunning() const { return sequence_running_; }

private:
    void SetTitle();
    std::string SetAbilityOrSpinner(int lvlID);
    void GrantAndSave();
    void CoinFlight(int flights_left, int shown_coins);
    void AddStar();
    void StarFlight();
    void HidePopupForLoad();
    void ClearBoard();
    void LeaveForMainScene(bool* return_flag);
    void SetOverrideSorting(bool on);
    engine::Routine InitLevel(bool career, int id);

    engine::Vector3 coin_start_, star_start_;
    bool collecting_ = false;  // CollectingPrizes ran for this opening
    bool leaving_ = false;     // a way on was taken for this opening
    bool sequence_running_ = false;
};

}  // namespace quabon
