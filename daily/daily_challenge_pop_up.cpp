/*
 * Credits a finished daily level, then plays that credit back as a chain of animations before the
 * player may leave. OnEnable saves the new totals first; OpeningAnimation, AlienFlight,
 * CoinFlight, StarFlight and EndOfCredit then follow one another, each started by Then when the
 * previous sequence ends. The steps after CreditAndSave only display what is already stored, so an
 * interrupted show costs no reward. The home and ad buttons stay off until EndOfCredit, and the
 * gift opens only if the milestone is reached.
 */
#include "daily/daily_challenge_pop_up.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "app/app_language.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "crossword/tutorial_script.h"
#include "daily/daily_challenge_manager.h"
#include "daily/daily_lock.h"
#include "daily/daily_ui_parts.h"
#include "engine/ui/ui_tweens.h"
#include "platform/platform_services.h"
#include "rewards/ad_manager.h"
#include "rewards/rewarded_ad_gift.h"
#include "rewards/xp_bar.h"
#include "social/analytic_events.h"

namespace quabon {

namespace {

using engine::Ref;
using engine::Tweens;
using engine::Vector3;
using namespace daily_parts;

void PlayEffect(const char* name) {
    if (auto audio = AudioManagerScript::Instance) audio->PlayInGameEffects(name);
}

// Runs `next` once when the sequence ends, whether it completes or another component stops it:
// the chain of the credit's display must always reach the buttons.
void Then(engine::Sequence& sequence, const Ref<DailyChallengePopUp>& self, std::function<void()> next) {
    // The flag is shared because a callback may be copied; a plain captured bool would be separate
    // in each copy and could let the next step run twice.
    auto done = std::make_shared<bool>(false);
    sequence.OnKill([self, done, next = std::move(next)] {
        if (*done || !self) return;
        *done = true;
        next();
    });
}

// Zero stands for a milestone without a row, such as 18 when only the 17 built-in ones are loaded.
// Callers then leave the label alone, show a full bar and offer no prize.
int RequiredFor(int milestone) {
    auto manager = DailyChallengeManager::Instance;
    const Rewards* row = manager ? manager->GetMileStoneReward(milestone) : nullptr;
    return row ? row->AlinesRequired : 0;
}

}  // namespace

void DailyChallengePopUp::OnEnable() {
    // The credit may be given only once per popup, so enabling the object again does nothing.
    if (started_) return;
    started_ = true;
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    if (ADPopUp) ADPopupScript = ADPopUp->GetComponent<RewardedADGift>();
    if (XPBar) XP = XPBar->GetComponent<ui::Canvas>();
    if (CoinsBar) Coins = CoinsBar->GetComponent<ui::Canvas>();
    SetOverrideSorting(true);
    currentMilestoneId = gm->CurrentMilestoneIndex;
    SetButtons(false);
    // Must be read before CreditAndSave adds this level's aliens: the bar starts at the old total
    // and the flights carry it to the new one.
    collectedAliens = gm->CollectedAliens;
    requiredAliens = RequiredFor(currentMilestoneId);
    if (sliderBG) sliderBG->SetFillAmount(0);
    if (showAds) showAds->onClick().AddListener(this, &DailyChallengePopUp::ADSOnClick);
    if (GoHome) GoHome->onClick().AddListener(this, &DailyChallengePopUp::GoToDailyChallengeUI);
    if (GetYourPrize) GetYourPrize->onClick().AddListener(this, &DailyChallengePopUp::GoToDailyChallengeUI);
    // The gift leaves by the same route as the home button, but takes taps only after VibratePrize
    // turns it on.
    TakeTaps(GetYourPrize.get(), false);
    // Comes before the animation both to have the progress stored and because the flights depend
    // on the levelAliens value set here.
    CreditAndSave();
    OpeningAnimation();
    hideTutorial = false;
    if (GetYourPrize) GiftAnim = GetYourPrize->GetComponent<engine::Animator>();
}

void DailyChallengePopUp::CreditAndSave() {
    auto gm = GameManagerScript::Instance;
    // The counter the play screen shows is the persisted one, so a restart inside the level keeps it.
    levelAliens = std::max(0, gm->CollectedAliensInThisLevel);
    gm->CollectedAliens += levelAliens;
    // Emptied in the same save that raises the total, so these aliens can't be credited a second
    // time.
    gm->CollectedAliensInThisLevel = 0;
    gm->coinsCount += kCoins;
    gm->CollectedStars += 1;
    gm->DailyChallengeLevelID += 1;
    gm->LastTime = DailyLockFrom(engine::WallClock::UtcNow());
    LocalStorageManager::SetString("SavedDaily", "");
    gm->SaveDataLocally();
}

void DailyChallengePopUp::SetOverrideSorting(bool on) {
    for (auto* canvas : {XP.get(), Coins.get()}) {
        if (!canvas) continue;
        canvas->SetOverrideSorting(on);
        // The order is set only when raising the bars; switching off just drops the override.
        if (on) canvas->SetSortingOrder(2);
    }
}

void DailyChallengePopUp::SetButtons(bool status) {
    TakeTaps(GoHome.get(), status);
    TakeTaps(showAds.get(), status);
}

// The bar's label: the aliens the bar shows of those the milestone needs.
void DailyChallengePopUp::ShowAliensCount() {
    if (!AliensCount || requiredAliens <= 0) return;
    // Rounded to the nearest alien and held between 0 and the requirement, since fillAmount may go
    // past 1: 0.28125 of 40 is 11.25 and shows as 11.
    const int shown = std::clamp(static_cast<int>(std::lround(fillAmount * static_cast<float>(requiredAliens))), 0, requiredAliens);
    AliensCount->SetText(DisplayShaping(std::to_string(shown) + " / " + std::to_string(requiredAliens)));
}

void DailyChallengePopUp::OpeningAnimation() {
    PlayEffect("DailyChallengeComplete");
    // Can exceed 1 when more aliens were collected than the milestone needs, so it is cut to 1
    // wherever the bar is filled. With no requirement the bar counts as full.
    fillAmount = requiredAliens > 0 ? static_cast<float>(collectedAliens) / static_cast<float>(requiredAliens) : 1.0f;
    ShowAliensCount();
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    // The parts slide in one after another, half a second each, in this order; a part that isn't
    // set is skipped without a gap.
    for (auto [part, y] : {std::pair{TextMsg.get(), 420.0f}, std::pair{rewards.get(), 0.0f}, std::pair{LowerPart.get(), 0.0f}}) {
        if (!part) continue;
        part->SetActive(true);
        sequence.Append(Tweens::LocalMoveY(part->transform(), y, 0.5f));
    }
    if (sliderBG) sequence.Append(ui::UITweens::FillAmount(sliderBG.get(), std::min(fillAmount, 1.0f), 0.5f));
    Ref<DailyChallengePopUp> self(this);
    Then(sequence, self, [self] {
        const int n = self->levelAliens;
        // With no aliens to show, or no sprite to fly, the chain goes on with the coins.
        if (n == 0 || !self->AlienFromSpaceship) return self->CoinFlight(4);
        // One less than the number of flights, as AlienFlight repeats while the count is at least
        // 0. With 10 of 40 aliens before and 5 new ones it becomes 3, so four flights add 0.03125
        // each, the label reads 11, 13, 14 and 15, and the bar ends at 0.375.
        self->aliensCount = std::min(n, 3);
        // The bar reaches the new total over the flights, never past full.
        if (self->requiredAliens > 0)
            self->fill_step_ = static_cast<float>(n) / static_cast<float>(self->requiredAliens) /
                               static_cast<float>(self->aliensCount + 1);
        self->alien_start_ = self->AlienFromSpaceship->transform()->localPosition();
        self->AlienFlight();
    });
}

// Puts the sprite back at its start before each flight, as the previous one left it moved, shrunk
// and hidden.
void DailyChallengePopUp::AlienFlight() {
    auto* alien = AlienFromSpaceship->transform();
    alien->SetLocalPosition(alien_start_);
    alien->SetLocalScale({1, 1, 1});
    AlienFromSpaceship->SetActive(true);
    if (auto audio = AudioManagerScript::Instance) audio->PlayAlienInGame("AlioBoiBarCollect");
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    sequence.Append(Tweens::LocalMove(alien, {100, -175, 0}, 0.25f));
    sequence.Join(Tweens::Scale(alien, Vector3{0.75f, 0.75f, 0.5f}, 0.25f));
    Ref<DailyChallengePopUp> self(this);
    Then(sequence, self, [self] {
        Show(self->AlienFromSpaceship, false);
        self->fillAmount += self->fill_step_;
        self->ShowAliensCount();
        if (self->sliderBG) {
            auto fill = ui::UITweens::FillAmount(self->sliderBG.get(), std::min(self->fillAmount, 1.0f), 1.0f);
            fill.SetTarget(self.get());
        }
        // Lowered before the test, so a starting value of 1 gives two flights and 3 gives four.
        self->aliensCount -= 1;
        if (self->aliensCount >= 0) return self->AlienFlight();
        self->CoinFlight(4);
    });
}

void DailyChallengePopUp::CoinFlight(int flights_left) {
    // Four marks the first call, the only one that records where the coins rest. A chain started
    // with another number would fly from a stale position.
    if (flights_left == 4) {
        Show(CollectedCoins, true);
        Show(Star, true);
        if (CollectedCoins) coins_start_ = CollectedCoins->transform()->localPosition();
    }
    // Ends the chain after the last flight, or at once if a needed part isn't set. The coins were
    // credited on opening, so only the texts are brought up to date here.
    if (flights_left == 0 || !CollectedCoins || !CoinsInCoinsBar) {
        Show(CollectedCoins, false);
        if (auto gm = GameManagerScript::Instance) gm->RefreshCoinsTexts();
        return StarFlight();
    }
    auto* coins = CollectedCoins->transform();
    coins->SetLocalPosition(coins_start_);
    coins->SetLocalScale({1, 1, 1});
    CollectedCoins->SetActive(true);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    sequence.Append(Tweens::Move(coins, CoinsInCoinsBar->transform()->position(), 0.1f));
    sequence.Join(Tweens::Scale(coins, 0.3f, 0.1f));
    if (CoinsBar) sequence.Append(Tweens::Scale(CoinsBar->transform(), 0.95f, 0.1f));
    sequence.AppendCallback([] { PlayEffect("GemCollect"); });
    Ref<DailyChallengePopUp> self(this);
    Then(sequence, self, [self, flights_left] {
        Show(self->CollectedCoins, false);
        // Lets the bar spring back from 0.95 while the next flight is already starting.
        if (self->CoinsBar) Tweens::Scale(self->CoinsBar->transform(), 1.0f, 0.1f).SetTarget(self.get());
        self->CoinFlight(flights_left - 1);
    });
}

void DailyChallengePopUp::StarFlight() {
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (Star && XPBar) {
        star_start_ = Star->transform()->localPosition();
        sequence.Append(Tweens::Move(Star->transform(), XPBar->transform()->position(), 0.75f));
        sequence.Join(Tweens::Scale(Star->transform(), 0.4f, 0.75f));
        sequence.Append(Tweens::Scale(XPBar->transform(), 0.95f, 0.1f));
        sequence.Append(Tweens::Scale(XPBar->transform(), 1.0f, 0.1f));
    }
    // Stands outside the condition, so even without a star to fly the sequence has a step and the
    // chain goes on to EndOfCredit.
    sequence.AppendCallback([] { PlayEffect("StarCollect"); });
    Ref<DailyChallengePopUp> self(this);
    Then(sequence, self, [self] { self->EndOfCredit(); });
}

void DailyChallengePopUp::EndOfCredit() {
    auto gm = GameManagerScript::Instance;
    Show(Star, false);
    SetButtons(true);
    credit_shown_ = true;
    if (XPBar) XPBar->SetActive(true);
    if (XPScript && gm) XPScript->Refresh_XP_Info(gm->CollectedStars, nullptr, this);
    // Compares the total including this level with the requirement read on opening. At 38 of 40
    // before, 2 new aliens are enough.
    if (gm && requiredAliens > 0 && gm->CollectedAliens >= requiredAliens) VibratePrize();
    if (gm) analytic_events::FinishDailyLevel(gm->DailyChallengeLevelID).Log();
}

void DailyChallengePopUp::VibratePrize() {
    TakeTaps(GetYourPrize.get(), true);
    if (Tutorial) {
        Tutorial->CloseTutorialForHint();
        // An earlier step's tap catcher would otherwise come back with the overlay and take the
        // tap meant for the gift.
        if (Tutorial->TapScreen) Tutorial->TapScreen->gameObject()->SetActive(false);
    }
    if (GiftAnim) GiftAnim->SetBool("PrizePopDaily", true);
    auto gm = GameManagerScript::Instance;
    // Only the first milestone gets the guided tour to the gift; hideTutorial remembers to close
    // it on the way out.
    if (gm && gm->CurrentMilestoneIndex == 1 && Tutorial) {
        hideTutorial = true;
        Tutorial->gameObject()->SetActive(true);
        Tutorial->DailyPopUpTutorial();
    }
}

void DailyChallengePopUp::ADSOnClick() {
    PlayClick();
    Show(ADPopUp, true);
    if (!ADPopupScript) return;
    // Called before either branch, so the ad popup is tied to the daily screen whether an ad plays
    // or the offline case appears.
    ADPopupScript->GetDailyScript();
    auto* services = GamePlatform::GetOrNull();
    if (services && services->network().reachable())
        ADManager::ShowSequenceAD(1);
    else
        ADPopupScript->ShowSuitableCase(1, gameObject());
}

void DailyChallengePopUp::GoToDailyChallengeUI() {
    // One way out per popup: a second tap while the scene loads must not load it twice.
    if (leaving_) return;
    leaving_ = true;
    PlayClick();
    if (DictionaryBtn) DictionaryBtn->SetOverrideSorting(false);
    if (auto audio = AudioManagerScript::Instance) audio->PlayBackgroundMusic("Main");
    SetOverrideSorting(false);
    transform()->SetLocalScale({0, 0, 0});
    if (Background) ui::UITweens::Fade(Background.get(), 0, 0.05f).SetTarget(this);
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    // Set again although the credit already did so: the lock now runs from the moment of leaving,
    // not from the finish of the level.
    gm->LastTime = DailyLockFrom(engine::WallClock::UtcNow());
    gm->SaveDataLocally();
    gm->returnFromIngameToDailyChallenge = true;
    if (hideTutorial) {
        hideTutorial = false;
        if (Tutorial) Tutorial->HideTutorial();
    }
    // The game manager owns the routine, so the load doesn't depend on this popup staying active.
    gm->StartRoutine(gm->LoadScene("MainScene"));
}

void DailyChallengePopUp::Update() {
    if (!Highlight) return;
    auto* t = Highlight->transform();
    auto euler = t->localEulerAngles();
    // Turns by 25 degrees per second at any frame rate, a full round in 14.4 seconds.
    t->SetLocalEulerAngles({euler.x, euler.y, euler.z + 25.0f * engine::Time::deltaTime()});
}

}  // namespace quabon
