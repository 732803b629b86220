/*
 * Swaps the asking popup for a message panel, shrinking one while the other grows. Case 1 uses a
 * localised text, the other cases a fixed one. Next hides the panel, then loads the following
 * career level.
 */
#include "rewards/stand_ins/rewarded_ad_gift.h"

#include "career/career_level_reward_pop_up.h"
#include "career/localised_text.h"

namespace quabon {

void RewardedADGift::ShowSuitableCase(int index, engine::GameObject* popup) {
    shownCase = index;
    popupToRestore = popup;
    if (popup) engine::Tweens::Scale(popup->transform(), 0, 0.25f).SetTarget(this);
    if (Message) Message->SetText(index == 1 ? LocalisedText("NoNetTitle") : "No video available now");
    gameObject()->SetActive(true);
    engine::Tweens::Scale(transform(), 1, 0.25f).SetTarget(this);
}

void RewardedADGift::GoHomeOrNext() {
    gameObject()->SetActive(false);
    if (career_) career_->LoadNextLevel();
}

}  // namespace quabon
