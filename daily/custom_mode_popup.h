#pragma once

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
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

    // Lifecycle.
    void Awake() override;

private:
    void FillTexts();
};

}  // namespace quabon
