#include "daily/custom_mode_popup.h"

#include <algorithm>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_platform.h"
#include "crossword/in_game_ui_script.h"
#include "engine/tween/tweens.h"
#include "career/career_level_reward_pop_up.h"
#include "rewards/ad_manager.h"
#include "rewards/rewarded_ad_gift.h"

namespace quabon {

void CustomModePopup::Awake() {
    if (ADPopup && !ADPopupScript) ADPopupScript = ADPopup->GetComponent<RewardedADGift>();
    if (ShowAd) ShowAd->onClick().AddListener(this, &CustomModePopup::ShowAdOnClick);
    if (BackWin) BackWin->onClick().AddListener(this, &CustomModePopup::GoHome);
    if (BackLose) BackLose->onClick().AddListener(this, &CustomModePopup::GoHome);
}

void CustomModePopup::FillTexts() {
    SetLocalizedText(WinTitle, "Awesome");
    SetLocalizedText(WinUpMsg, "CustomUpWin");
    SetLocalizedText(WinDownMsg, "CustomDownWin");
    SetLocalizedText(Claim, "Claim");
    SetLocalizedText(WinBack, "Back");
    SetLocalizedText(DefeatTitle, "Defeat");
    SetLocalizedText(DefeatTimeIsUp, "TimeUp");
    SetLocalizedText(DefeatMsg, "NoTokenMsg2");
    SetLocalizedText(DefeatBack, "Back");
}

int CustomModePopup::GetCoinsAmount() const { return std::min(5 * adCount, 40); }

void CustomModePopup::ShowFinishPopup(bool done) {
    FillTexts();
    engine::GameObject* popup = nullptr;
    if (done) {
        adCount = 1;
        if (rewardAmountText) rewardAmountText->SetText("5");
        popup = WinPopup.get();
    } else {
        popup = LosePopup.get();
    }
    ShowPopup(popup);
    if (OnCustomChallengeIsFinished.HasHandlers()) OnCustomChallengeIsFinished.Raise();
}

void CustomModePopup::ShowPopup(engine::GameObject* popup) {
    if (!popup) return;
    popup->SetActive(true);
    engine::Tweens::Scale(popup->transform(), 1, 0.2f).SetTarget(this);
}

void CustomModePopup::ShowAdOnClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    if (!ADPopupScript) return;
    if (ADPopup) ADPopup->SetActive(true);
    auto* services = GamePlatform::GetOrNull();
    if (services && services->network().reachable()) ADManager::ShowSequenceAD(1);
    else ADPopupScript->ShowSuitableCase(1, gameObject());
}

void CustomModePopup::GoHome() {
    if (InGameScript) InGameScript->Home_Screen_On_Menu_Off();
}

}  // namespace quabon
