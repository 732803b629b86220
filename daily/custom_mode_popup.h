#pragma once

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class InGameUIScript;
class RewardedADGift;

// The result popup of a custom level: the win popup with its rewarded-ad offer of coins, or the
// lose popup; both lead home.
class CustomModePopup : public engine::Behaviour {
public:
    static inline engine::Event<> OnCustomChallengeIsFinished;

    int adCount = 1;
    engine::Ref<engine::GameObject> WinPopup, LosePopup, CoinReward, TimerObj, ADPopup;
    engine::Ref<ui::Button> ShowAd, BackWin, BackLose;
    engine::Ref<ui::Text> rewardAmountText;
    // The coin flights of a payment: from the popup through the midpoint into the coin bar.
    engine::Ref<engine::GameObject> Coin, Midpoint;
    engine::Ref<engine::Transform> CoinsInCoinsBar;
    engine::Ref<ui::Canvas> CoinBarCanvas;
    engine::Ref<ui::Text> CoinsText;
    engine::Ref<InGameUIScript> InGameScript;
    engine::Ref<RewardedADGift> ADPopupScript;
    // The popup's texts, filled by key when it opens.
    engine::Ref<ui::Text> WinTitle, WinUpMsg, WinDownMsg, Claim, WinBack, DefeatTitle, DefeatTimeIsUp, DefeatMsg,
        DefeatBack;

    void ShowFinishPopup(bool done);
    void ShowPopup(engine::GameObject* popup);
    void ShowAdOnClick();
    void GoHome();
    int GetCoinsAmount() const;
    // A coin ad was watched to its reward: the coins fly into the bar and are paid.
    void ShowAdEventHandler();
    void PlayClaimCoinsAnimation();
    void SetupNextReward();
    void SetButtonsState(bool interactable);
    bool Paying() const { return paying_; }

    // Lifecycle.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FillTexts();
    void CoinFlight(int flights_left, int shown, int amount);

    bool paying_ = false;
    engine::Vector3 coinPos_;
};

}  // namespace quabon
