#pragma once

#include "engine/animation/animator.h"
#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class XpBar;
class RewardedADGift;
class TutorialScript;

// The daily result popup. Its first showing credits the level (the level's aliens to the milestone,
// 25 coins, a star, the next daily level) and starts the one-day lock, all in one save together
// with clearing the level's saved letters; the flights that follow only show what is already held,
// so a quit at any moment neither loses the level nor pays it twice. Leaving goes back to the daily
// page of the main scene.
class DailyChallengePopUp : public engine::Behaviour {
public:
    static constexpr int kCoins = 25;

    int currentMilestoneId = 0;
    int collectedAliens = 0;  // before this level's aliens
    int requiredAliens = 0;
    float fillAmount = 0;
    int aliensCount = 0;
    bool hideTutorial = false;
    int levelAliens = 0;  // the aliens this level added

    engine::Ref<engine::GameObject> TextMsg, rewards, LowerPart;
    engine::Ref<ui::Image> Background, sliderBG;
    engine::Ref<ui::Text> AliensCount;
    engine::Ref<engine::GameObject> AlienFromSpaceship, CollectedCoins, Star, CoinsBar, CoinsInCoinsBar, XPBar;
    engine::Ref<XpBar> XPScript;
    engine::Ref<engine::GameObject> Highlight;
    engine::Ref<ui::Button> showAds, GoHome, GetYourPrize;
    engine::Ref<engine::GameObject> ADPopUp;
    engine::Ref<TutorialScript> Tutorial;
    engine::Ref<ui::Canvas> DictionaryBtn, XP, Coins;
    engine::Ref<engine::Animator> GiftAnim;
    engine::Ref<RewardedADGift> ADPopupScript;

    void OnEnable() override;
    void Update() override;

    void SetButtons(bool status);
    void GoToDailyChallengeUI();
    void ADSOnClick();
    void VibratePrize();

    // True once the flights have ended and the buttons took touches.
    bool creditShown() const { return credit_shown_; }

private:
    void CreditAndSave();
    void OpeningAnimation();
    void ShowAliensCount();
    void AlienFlight();
    void CoinFlight(int flights_left);
    void StarFlight();
    void EndOfCredit();
    void SetOverrideSorting(bool on);

    bool started_ = false;
    bool leaving_ = false;
    bool credit_shown_ = false;
    float fill_step_ = 0;
    engine::Vector3 alien_start_, coins_start_, star_start_;
};

}  // namespace quabon
