#pragma once

// STAND-INS until the daily page lands: the daily page and its milestone view, reduced to what the
// navigator and the back key ask of them. No milestone prize is ever ready here.

#include "app/stand_ins/stand_in_panel.h"
#include "engine/ref.h"

namespace quabon {

class Daily_Challenge_UI : public StandInPanel {
public:
    engine::Ref<engine::GameObject> AlioReward;  // the next-prize preview
    bool rewardReady = false;

    bool IsRewardReady() const { return rewardReady; }
    void GetYourReward() { Record("GetYourReward"); }
    void HideNextGift() {
        Record("HideNextGift");
        if (AlioReward) AlioReward->SetActive(false);
    }
};

class MilestoneSlider : public StandInPanel {
public:
    void PlaySliderAnimation() { Close("PlaySliderAnimation"); }
};

}  // namespace quabon
