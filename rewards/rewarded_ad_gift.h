#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class CareerLevelRewardPopUp;
class DailyChallengePopUp;
class NotEnoughCardsScript;
class Spinner;
class SpinnerInGame;
class TokensScriptInMainScene;
class UI_Manageer;

// The popup that goes with every rewarded ad: one of four panels (no internet, no ad, reward
// ready, ad closed) or a reward animation over the screen that asked, which it restores when done.
class RewardedADGift : public engine::Behaviour {
public:
    enum class RewardType { Main = 0, InGame = 1, SpinInGame = 2, OnlineCard = 3, ability = 4 };
    RewardType Type = RewardType::InGame;

    engine::Ref<engine::GameObject> NoInternet, UnAvailableAD, RewardIsReady, CloseAD;
    engine::Ref<engine::GameObject> Coins, Ability, Spinner;
    engine::Ref<ui::Text> CoinsCount, AbilityCount, SpinCount, WantMoreTxt, NextOrBackTxt;
    engine::Ref<ui::Image> GemBg, AbilityBg, AbilityImg;
    std::string hint = "HintIcon", point = "Point", rocket = "RocketIcon", bee = "Meteor_Shower_Icon";
    std::string G0 = "G0", G1 = "G1", G2 = "G2", G3 = "G3";
    engine::Ref<ui::Button> ExitNoInternet, ExitNoADIsAvailable, CancelADBtn, MoreAddBtn, ContinueADBtn, BackOrNextBtn;
    std::string NextBtnSprite = "GreenBtn", BackBtnSprite = "BlueBtn";
    // The reward animations.
    engine::Ref<engine::GameObject> OneSpin, Background, GetPrizeParticle;
    engine::Ref<ui::Image> SpinnerBG, BlueCard;
    std::string BlueToken = "BlueToken", PurpleToken = "PurpleToken";

    // Screens.
    std::vector<engine::Ref<engine::GameObject>> CareerPopUps;
    engine::Ref<engine::GameObject> DailyChallengePopup, NoGemsPopup, NotEnoughCards, CustomPopup;
    engine::Ref<quabon::Spinner> SpinnerScript;
    engine::Ref<SpinnerInGame> SpinerPopUp;
    engine::Ref<UI_Manageer> Manager;
    engine::Ref<TokensScriptInMainScene> FreeCard;
    bool CardInMain = false;
    engine::Ref<NotEnoughCardsScript> GetFreeCard;  // the match's card popup

    engine::Ref<engine::GameObject> popup;  // the screen popup the panels replaced
    int rewardIndex = 0, rewardAmount = 0;
    int counter = 0;
    int shownCase = 0;  // the panel last shown, 0 when none

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Remembers the career popup whose next level the Next button loads.
    void GetCurrentCareer(CareerLevelRewardPopUp* career);
    void GetDailyScript();
    // 1 no internet, 2 advertisement unavailable, 3 reward ready, 4 advertisement closed.
    void ShowSuitableCase(int index, engine::GameObject* obj = nullptr);

    void GiveReward(std::string Reward);
    void NoAvailableAdHandler();
    void CloseADHandler();
    void ExitPopUp(bool isclicked);
    void ShowMoreAd();
    void ContinueAD();
    void BackOrNextOnClick();
    // The Next or Back button, as the career popup knows it.
    void GoHomeOrNext() { BackOrNextOnClick(); }

    // The badge of an amount: sprite, background width and text width.
    struct Badge {
        std::string sprite;
        float background, text;
    };
    Badge CoinBadge(int amount) const;
    Badge AbilityBadge(int amount) const;

private:
    engine::GameObject* PopupThatAsked() const;
    std::vector<engine::GameObject*> Panels() const;
    void Subscribe();
    void Unsubscribe();
    void StopParticle();
    void BarStatus(bool status);
    void PlayClick();
    void SpinAnimation(bool in_game);
    void CardAnimation();

    engine::Ref<CareerLevelRewardPopUp> ActivePopUpScript;
    engine::Ref<DailyChallengePopUp> DailyPopupScript;
};

}  // namespace quabon
