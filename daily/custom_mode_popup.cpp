/*
 * Ends a custom level by showing the win or the lose popup, then pays coins for each rewarded ad
 * watched from the win popup. A payment is a chain: ShowAdOnClick asks for the ad, the
 * OnCoinIsReady event starts ShowAdEventHandler, CoinFlight calls itself once per flight and
 * credits the coins, and SetupNextReward raises the offer. The paying_ flag is held from the event
 * until that last step ends, so payments cannot overlap. Deferred callbacks hold a Ref to the
 * popup and test it before touching any member.
 */
#include "daily/custom_mode_popup.h"

#include <algorithm>
#include <cstdlib>

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_platform.h"
#include "app/game_manager_script.h"
#include "crossword/in_game_ui_script.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "rewards/ad_manager.h"
#include "rewards/rewarded_ad_gift.h"

namespace quabon {

void CustomModePopup::Awake() {
    if (ADPopup && !ADPopupScript) ADPopupScript = ADPopup->GetComponent<RewardedADGift>();
    if (ShowAd) ShowAd->onClick().AddListener(this, &CustomModePopup::ShowAdOnClick);
    if (BackWin) BackWin->onClick().AddListener(this, &CustomModePopup::GoHome);
    if (BackLose) BackLose->onClick().AddListener(this, &CustomModePopup::GoHome);
}

void CustomModePopup::OnEnable() {
    // Removing before adding keeps a single subscription even if OnEnable runs twice in a row; a
    // double one would call the handler twice per ad.
    ADManager::OnCoinIsReady.Remove(this, &CustomModePopup::ShowAdEventHandler);
    ADManager::OnCoinIsReady.Add(this, &CustomModePopup::ShowAdEventHandler);
}

void CustomModePopup::OnDisable() { ADManager::OnCoinIsReady.Remove(this, &CustomModePopup::ShowAdEventHandler); }

void CustomModePopup::OnDestroy() { ADManager::OnCoinIsReady.Remove(this, &CustomModePopup::ShowAdEventHandler); }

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

// Pays 5 coins per step, capped at 40: adCount 1 gives 5, 2 gives 10, 8 gives 40, and 9 would be
// 45 but stays at 40.
int CustomModePopup::GetCoinsAmount() const { return std::min(5 * adCount, 40); }

void CustomModePopup::ShowFinishPopup(bool done) {
    FillTexts();
    engine::GameObject* popup = nullptr;
    if (done) {
        // A win starts the offer over, and the literal 5 must match GetCoinsAmount for adCount 1,
        // or the badge would promise a different sum than is paid.
        adCount = 1;
        if (rewardAmountText) rewardAmountText->SetText("5");
        popup = WinPopup.get();
    } else {
        popup = LosePopup.get();
    }
    ShowPopup(popup);
    // Raised for both outcomes. CustomModeTimer listens and stops its countdown, so a level
    // already won cannot run into the time-up popup.
    if (OnCustomChallengeIsFinished.HasHandlers()) OnCustomChallengeIsFinished.Raise();
}

void CustomModePopup::ShowPopup(engine::GameObject* popup) {
    if (!popup) return;
    popup->SetActive(true);
    engine::Tweens::Scale(popup->transform(), 1, 0.2f).SetTarget(this);
}

void CustomModePopup::ShowAdOnClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    // One payment at a time: the offer steps when it has been paid.
    if (!ADPopupScript || paying_) return;
    if (ADPopup) ADPopup->SetActive(true);
    // Set ahead of the branch, so the ad popup knows this object whether an ad is shown or the
    // offline case is.
    ADPopupScript->CustomPopup = gameObject();
    auto* services = GamePlatform::GetOrNull();
    if (services && services->network().reachable()) ADManager::ShowADForCoin();
    else ADPopupScript->ShowSuitableCase(1, gameObject());
}

void CustomModePopup::ShowAdEventHandler() {
    // A further ready event during a running payment is dropped; otherwise two flights would move
    // the same coin and credit twice.
    if (paying_) return;
    paying_ = true;
    // The coin bar takes the timer's place on screen, because SetButtonsState(false) hides the
    // timer and shows the bar.
    if (CoinBarCanvas && TimerObj) CoinBarCanvas->transform()->SetLocalPosition(TimerObj->transform()->localPosition());
    SetButtonsState(false);
    PlayClaimCoinsAnimation();
}

void CustomModePopup::SetButtonsState(bool interactable) {
    if (CoinBarCanvas) {
        // Drawn over the popup's dim layer while the coins land in it.
        CoinBarCanvas->gameObject()->SetActive(!interactable);
        CoinBarCanvas->SetOverrideSorting(!interactable);
        CoinBarCanvas->SetSortingOrder(interactable ? 0 : 2);
    }
    if (TimerObj) TimerObj->SetActive(interactable);
    engine::Log::info(interactable ? "custom popup: coin bar hidden" : "custom popup: coin bar shown");
}

void CustomModePopup::PlayClaimCoinsAnimation() {
    // The sum is fixed before the flights start, since SetupNextReward later raises adCount and
    // with it the result of GetCoinsAmount.
    const int amount = GetCoinsAmount();
    int shown = 0;
    if (CoinsText) {
        const std::string& text = CoinsText->text();
        const std::size_t dollar = text.find('$');
        // Reads the number in front of the dollar sign: "120$" gives 120. Without a sign the whole
        // text is parsed, and text that doesn't begin with a number gives 0.
        shown = std::atoi(text.substr(0, dollar).c_str());
    }
    if (!Coin || !CoinsInCoinsBar || !CoinBarCanvas) {
        // Nothing to fly: the coins are paid at once.
        CoinFlight(0, shown, amount);
        return;
    }
    // The resting place is kept because each flight moves and shrinks the coin, and the next one
    // has to start from here.
    coinPos_ = Coin->transform()->localPosition();
    Coin->SetActive(true);
    CoinFlight(3, shown, amount);
}

// Runs one flight and starts the next from its completion. The number in the bar is only a show:
// from 120 with three flights it reads 121, then 122, and the last landing credits the full amount
// and refreshes the texts from the real total.
void CustomModePopup::CoinFlight(int flights_left, int shown, int amount) {
    engine::Ref<CustomModePopup> self(this);
    // Shared by the path without flights and the last landing, so crediting, resetting the coin
    // and moving on to the next offer stay the same for both.
    auto paid = [self, amount] {
        if (!self) return;
        if (auto gm = GameManagerScript::Instance) {
            gm->coinsCount += amount;
            gm->RefreshCoinsTexts();
        }
        if (self->Coin) {
            self->Coin->transform()->SetLocalPosition(self->coinPos_);
            self->Coin->transform()->SetLocalScale({1, 1, 1});
            self->Coin->SetActive(false);
        }
        engine::Log::info("custom popup: " + std::to_string(amount) + " coins paid");
        self->SetupNextReward();
    };
    if (flights_left <= 0) {
        paid();
        return;
    }
    engine::Transform* coin = Coin->transform();
    std::vector<engine::Vector3> points;
    // The midpoint is optional; without it the path has one point and the coin goes straight to
    // the bar.
    if (Midpoint) points.push_back(Midpoint->transform()->position());
    points.push_back(CoinsInCoinsBar->position());
    auto flight = engine::Tweens::Sequence().SetTarget(this);
    flight.Append(engine::Tweens::Path(coin, points, 0.5f));
    // Joined, so the coin shrinks during the first 0.2 of the 0.5 seconds it is under way.
    flight.Join(engine::Tweens::Scale(coin, 0.5f, 0.2f));
    flight.Append(engine::Tweens::Scale(CoinBarCanvas->transform(), engine::Vector3{0.9f, 0.9f, 0.1f}, 0.2f));
    flight.AppendCallback([] {
        if (auto audio = AudioManagerScript::Instance) audio->PlayInGameEffects("GemCollect");
    });
    flight.OnComplete([self, flights_left, shown, amount, paid] {
        if (!self || !self->Coin) return;
        self->Coin->SetActive(false);
        if (flights_left == 1) {
            paid();
            return;
        }
        const int next = shown + 1;
        if (self->CoinsText) self->CoinsText->SetText(std::to_string(next) + "$");
        // Undoes the squeeze to 0.9 that ended the flight, so that the next landing shows again.
        if (self->CoinBarCanvas) engine::Tweens::Scale(self->CoinBarCanvas->transform(), 1, 0.2f).SetTarget(self.get());
        self->Coin->transform()->SetLocalPosition(self->coinPos_);
        self->Coin->transform()->SetLocalScale({1, 1, 1});
        self->Coin->SetActive(true);
        self->CoinFlight(flights_left - 1, next, amount);
    });
}

void CustomModePopup::SetupNextReward() {
    adCount += 1;
    engine::Ref<CustomModePopup> self(this);
    auto badge = engine::Tweens::Sequence().SetTarget(this);
    if (CoinReward) badge.Append(engine::Tweens::Scale(CoinReward->transform(), 0, 0.5f));
    badge.AppendCallback([self] {
        // The text changes between the two scalings, while the badge has shrunk to nothing. As
        // adCount has already been raised, the first payment of 5 is followed by an offer of 10.
        if (self && self->rewardAmountText) self->rewardAmountText->SetText(std::to_string(self->GetCoinsAmount()));
    });
    if (CoinReward) badge.Append(engine::Tweens::Scale(CoinReward->transform(), 1, 0.5f));
    badge.SetEase(engine::Ease::OutBounce);
    badge.OnComplete([self] {
        if (!self) return;
        self->SetButtonsState(true);
        if (self->ADPopup) self->ADPopup->SetActive(false);
        // Cleared last, once the timer is back and the ad popup is closed, so a new offer can't
        // begin while this one is still being tidied up.
        self->paying_ = false;
    });
}

void CustomModePopup::GoHome() {
    if (InGameScript) InGameScript->Home_Screen_On_Menu_Off();
}

}  // namespace quabon
