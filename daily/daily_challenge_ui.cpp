/*
 * Drives the daily page from the profile in GameManagerScript: the lock end picks play button or
 * countdown, and the collected aliens set the progress line. Start wires the buttons and draws the
 * first values, and a frame later the return flag is read, which may bring up a prize that is due.
 * Continue credits that prize through Milestone::GivePrize first and then plays a timeline over
 * the finished and the next tile from values copied before the credit. The flags continuing_ and
 * isMoving keep a second tap from starting an overlapping run.
 */
#include "daily/daily_challenge_ui.h"

#include <algorithm>

#include "app/game_manager_script.h"
#include "app/paging_controller.h"
#include "app/ui_manageer.h"
#include "crossword/reward_popups_manager.h"
#include "daily/daily_challenge_manager.h"
#include "daily/daily_challenge_timer.h"
#include "daily/daily_level_choice.h"
#include "daily/daily_lock.h"
#include "daily/daily_ui_parts.h"
#include "daily/milestone.h"
#include "daily/milestone_slider.h"
#include "daily/wavescript.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

namespace {

using engine::Ref;
using engine::Tweens;
using namespace daily_parts;

// A null row, whether the manager is missing or the lookup finds none, is read by the callers as a
// milestone without requirement or prize.
const Rewards* RowOf(int milestone) {
    auto manager = DailyChallengeManager::Instance;
    return manager ? manager->GetMileStoneReward(milestone) : nullptr;
}

std::string Progress(int collected, int required) {
    return std::to_string(collected) + " / " + std::to_string(required);
}

void TrackTakesTouches(engine::GameObject* track, bool on) {
    if (!track) return;
    auto group = track->GetComponent<ui::CanvasGroup>();
    if (!group) group = track->AddComponent<ui::CanvasGroup>();
    group->SetBlocksRaycasts(on);
}

}  // namespace

void Daily_Challenge_UI::Start() {
    if (rightArrow) rightArrow->onClick().AddListener([self = Ref<Daily_Challenge_UI>(this)] {
        if (self) self->RightArrowOnClick(true);
    });
    if (leftArrow) leftArrow->onClick().AddListener([self = Ref<Daily_Challenge_UI>(this)] {
        if (self) self->LeftArrowOnClick(true);
    });
    if (PlayButton) PlayButton->onClick().AddListener(this, &Daily_Challenge_UI::PlayOnClick);

    auto gm = GameManagerScript::Instance;
    collectedAlines = gm ? gm->CollectedAliens : 0;
    const Rewards* row = RowOf(gm ? gm->CurrentMilestoneIndex : 1);
    // After the last milestone there is no requirement: the line shows the aliens alone, full.
    requiredAlines = row ? row->AlinesRequired : 0;
    sliderText = row ? Progress(std::min(collectedAlines, requiredAlines), requiredAlines) : std::to_string(collectedAlines);
    // The casts keep the division from being whole-number: 30 of 120 gives 0.25 instead of 0, and
    // 150 of 120 is held at 1.
    fillAmount = requiredAlines > 0 ? std::min(static_cast<float>(collectedAlines) / static_cast<float>(requiredAlines), 1.0f) : 1.0f;
    Change_Daily_Challenege_Layout();

    if (ContinueBtn) ContinueBtn->onClick().AddListener(this, &Daily_Challenge_UI::ContinueBtnOnClick);
    if (Timer) TimerScript = Timer->GetComponent<DailyChallengeTimer>();
    CheckDailyChallengeStatus();
    StartRoutine(CheckMilestoneAfterLoad());
    if (SliderScript) SliderScript->SetInitilaValues();
    if (WaveScript) WaveScript->SetInitilaValues(GetScreenWidth(), GetScreenHeight());
    if (AlioGift) AlioGift->onClick().AddListener(this, &Daily_Challenge_UI::ShowNextGift);
    if (ExitReward) ExitReward->onClick().AddListener(this, &Daily_Challenge_UI::HideNextGift);
    // Set this late so that an OnEnable that runs before the setup leaves the scroll to the next
    // line.
    set_up_ = true;
    SetScroll(true);
}

engine::Routine Daily_Challenge_UI::CheckMilestoneAfterLoad() {
    // The loader opens this page from the return flag in the frame after the scene switch, once the
    // page has started; the flag is read and cleared here only after that.
    co_await engine::NextFrame{};
    CheckMilestoneAvailability();
}

void Daily_Challenge_UI::OnEnable() {
    if (set_up_) SetScroll(true);
}

void Daily_Challenge_UI::Change_Daily_Challenege_Layout() {
    if (ProgressText) ProgressText->SetText(sliderText);
    if (!SliderImage) return;
    SliderImage->SetFillAmount(0);
    ui::UITweens::FillAmount(SliderImage.get(), std::min(fillAmount, 1.0f), 0.3f).SetTarget(this);
}

void Daily_Challenge_UI::CheckDailyChallengeStatus() {
    auto gm = GameManagerScript::Instance;
    const auto end = gm ? PlayerDailyLockEnd(*gm, engine::WallClock::UtcNow()) : std::nullopt;
    // The end goes in before the timer is shown, because its OnEnable and Update measure against
    // it.
    if (end && TimerScript) TimerScript->setLastTime(*end);
    Show(PlayButtonBlock, !end);
    Show(Timer, static_cast<bool>(end));
}

void Daily_Challenge_UI::PlayOnClick() {
    PlayClick();
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    // The play object is shown only while the level is open; a tap in the frame the lock is set is refused.
    if (DailyLockEnd(gm->LastTime, engine::WallClock::UtcNow())) return;
    Reward_Popups_Manager::Popup_Index = 6;
    gm->LoadLevel(DailyLevelToPlay(gm->DailyChallengeLevelID), GameMode::DailyChallenge, nullptr);
}

void Daily_Challenge_UI::ShowNextGift() {
    PlayClick();
    auto gm = GameManagerScript::Instance;
    const Rewards* row = RowOf(gm ? gm->CurrentMilestoneIndex : 0);
    if (!row) return;
    if (Swiper) {
        Swiper->CanMove = false;
        Swiper->gameObject()->SetActive(false);
    }
    Show(AlioReward, true);
    Show(coinRwd, row->Coins > 0);
    if (row->Coins > 0) {
        SetDems(row->Coins, GemBg.get(), coinTxt.get(), "G", badges);
        if (coinTxt) coinTxt->SetText(std::to_string(row->Coins) + "$");
    }
    Show(spinRwd, row->Spinner > 0);
    if (row->Spinner > 0 && spinTxt) spinTxt->SetText(std::to_string(row->Spinner));
    struct Ability {
        int amount;
        engine::GameObject* badge;
        ui::Image* background;
        ui::Text* text;
    };
    // The values follow the field order of Ability. A row with Hint 3 and Bee 0 shows the hint
    // badge with "3" and hides the bee badge, leaving its text alone.
    for (const Ability& a : {Ability{row->Hint, hintRwd.get(), HintBg.get(), hintTxt.get()},
                             Ability{row->Pointer, pointRwd.get(), SolarBG.get(), pointTxt.get()},
                             Ability{row->Rocket, rocketRwd.get(), RocketBG.get(), rocketTxt.get()},
                             Ability{row->Bee, beeRwd.get(), BeeBG.get(), beeTxt.get()}}) {
        Show(a.badge, a.amount > 0);
        if (a.amount <= 0) continue;
        SetDems(a.amount, a.background, a.text, "A", badges);
        if (a.text) a.text->SetText(std::to_string(a.amount));
    }
    if (!AlioRewardPopup) return;
    Tweens::Scale(AlioRewardPopup->transform(), 1.0f, 0.25f).SetTarget(this).OnComplete([] {
        if (auto audio = AudioManagerScript::Instance) audio->PlayRandomAlien();
    });
}

void Daily_Challenge_UI::HideNextGift() {
    PlayClick();
    Ref<Daily_Challenge_UI> self(this);
    auto closed = [self] {
        if (!self) return;
        if (self->Swiper) self->Swiper->gameObject()->SetActive(true);
        Show(self->AlioReward, false);
    };
    if (!AlioRewardPopup) return closed();
    Tweens::Scale(AlioRewardPopup->transform(), 0.0f, 0.25f).SetTarget(this).OnComplete(closed);
}

float Daily_Challenge_UI::GetScreenWidth() const { return transform()->rect().width; }
float Daily_Challenge_UI::GetScreenHeight() const { return transform()->rect().height; }

bool Daily_Challenge_UI::IsRewardReady() const {
    auto gm = GameManagerScript::Instance;
    if (!gm) return false;
    const Rewards* row = RowOf(gm->CurrentMilestoneIndex);
    return row && gm->CollectedAliens >= row->AlinesRequired;
}

void Daily_Challenge_UI::GetYourReward() {
    Show(MilestoneReward, true);
    if (Manager) Manager->BarStatus(false);
    if (auto audio = AudioManagerScript::Instance) audio->CustomeMute();
}

void Daily_Challenge_UI::CheckMilestoneAvailability() {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    const bool ready = IsRewardReady();
    // Copied before the flag is cleared below, since the last steps still depend on it; clearing
    // makes one return count once.
    const bool returning = gm->returnFromIngameToDailyChallenge;
    // Shown over the tiles while the player lands back from a daily level; lifted once the page
    // is reached, so no tile stays untouchable for the rest of the scene.
    if (returning) Show(PreventClickingOnMileStones, true);
    gm->returnFromIngameToDailyChallenge = false;
    // Without a due prize the cover comes off at once; with one it stays up until
    // ContinueBtnOnClick takes it down.
    if (!ready) {
        Show(MilestoneReward, false);
        Show(PreventClickingOnMileStones, false);
        return;
    }
    if (!returning) return;
    Show(MilestoneReward, true);
    if (Manager) Manager->HideBarsForDaily();
    if (Swiper) Swiper->GoToSuitableMode(2, true, true);
    if (auto audio = AudioManagerScript::Instance) audio->CustomeMute();
}

void Daily_Challenge_UI::ContinueBtnOnClick() {
    // A tap during a running Continue is dropped; the flag clears when the prize is refused or at
    // the 6 second mark of the timeline.
    if (continuing_) return;
    PlayClick();
    continuing_ = true;
    // Turned off ahead of UnlockNewMilestone, which turns it on again itself when the prize is
    // refused; the other order would leave the track shut.
    TrackTakesTouches(MileStoneScroll.get(), false);
    Show(MilestoneReward, false);
    Show(PreventClickingOnMileStones, false);
    if (Manager) Manager->CustomCaseForDailyChallenge(false);
    UnlockNewMilestone();
    CheckDailyChallengeStatus();
}

// Milestones count from 1 and children from 0, so milestone 3 is child 2. A number outside the
// track gives null, which the callers test.
Milestone* Daily_Challenge_UI::Tile(int number) const {
    if (!MileStoneScroll || number < 1) return nullptr;
    auto* track = MileStoneScroll->transform();
    if (number > track->childCount()) return nullptr;
    return track->GetChild(number - 1)->gameObject()->GetComponent<Milestone>().get();
}

void Daily_Challenge_UI::UnlockNewMilestone() {
    auto gm = GameManagerScript::Instance;
    if (SliderImage) SliderImage->SetFillAmount(0);
    if (ProgressText) ProgressText->SetText("0 / 0");
    if (!gm) return;
    // Copied before GivePrize lowers the aliens and raises the index. With 130 collected and 120
    // required, the line still counts up to the old 120 while the profile already holds 10.
    const int c = gm->CurrentMilestoneIndex;
    const int collected = gm->CollectedAliens;
    const Rewards* row = RowOf(c);
    const int r = row ? row->AlinesRequired : 0;
    // Credited before anything is shown, in one save: the animation below only plays it out.
    if (!Milestone::GivePrize(c)) {
        // Nothing was paid and no timeline will run, so the flag on Continue, the track's touches
        // and the manager's state are put back here.
        continuing_ = false;
        TrackTakesTouches(MileStoneScroll.get(), true);
        if (Manager) Manager->CustomCaseForDailyChallenge(true);
        return;
    }
    if (Manager) Manager->ControlSpin(gm->spinerCount);
    MilestoneScript = Tile(c);
    // Milestone 18 gets no next tile, and the null selects the closing branch of the last
    // callback.
    NextMileStone = c <= 17 ? Tile(c + 1) : nullptr;

    if (MilestoneScript) MilestoneScript->CompleteMilestone();
    AnimateText(collected, r, ProgressText.get(), true);
    // Seconds 0 to 2 fill the bar, at 4 the track steps on and the bar drains until 6, and then
    // the next milestone's progress begins.
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (SliderImage) sequence.Insert(0, ui::UITweens::FillAmount(SliderImage.get(), 1, 2));
    PlayMilestone("ImageCounter");
    sequence.InsertCallback(0.25f, [] { PlayMilestone("SliderComplete"); });
    Ref<Daily_Challenge_UI> self(this);
    sequence.InsertCallback(4.0f, [self] {
        if (!self) return;
        self->RightArrowOnClick(false);
        self->AnimateText(0, 0, self->ProgressText.get(), false);
        if (self->SliderImage) ui::UITweens::FillAmount(self->SliderImage.get(), 0, 2).SetTarget(self.get());
    });
    const int remaining = collected - r;
    sequence.InsertCallback(6.0f, [self, c, r, remaining] {
        if (!self) return;
        self->continuing_ = false;
        self->ShowProgressOf(c + 1, remaining);
        // The next tile gives the touches back at the end of its own unlock; without one it has to
        // happen here.
        if (self->NextMileStone) self->NextMileStone->UnlockMilestone(c, r, remaining);
        else TrackTakesTouches(self->MileStoneScroll.get(), true);
    });
}

// The page's line counts toward the milestone now in progress, its share never past full.
void Daily_Challenge_UI::ShowProgressOf(int milestone, int aliens) {
    const Rewards* row = RowOf(milestone);
    requiredAlines = row ? row->AlinesRequired : 0;
    collectedAlines = aliens;
    if (requiredAlines <= 0) {
        if (ProgressText) ProgressText->SetText(std::to_string(aliens));
        if (SliderImage) SliderImage->SetFillAmount(1);
        return;
    }
    AnimateText(aliens, requiredAlines, ProgressText.get(), true);
    const float share = std::min(static_cast<float>(aliens) / static_cast<float>(requiredAlines), 1.0f);
    if (SliderImage) ui::UITweens::FillAmount(SliderImage.get(), share, 2).SetTarget(this);
}

void Daily_Challenge_UI::AnimateText(int val1, int val2, ui::Text* txt, bool isIncreasing) {
    StartRoutine(AnimateSlider(std::min(val1, val2), val2, Ref<ui::Text>(txt), isIncreasing));
}

// Counts one step a frame on the fields first and second, which outlive the run: the next run goes
// on from the numbers the last one left. UnlockNewMilestone relies on this to count up, back to
// zero and up again.
engine::Routine Daily_Challenge_UI::AnimateSlider(int val1, int val2, Ref<ui::Text> txt, bool isIncreasing) {
    if (isIncreasing) {
        // Bigger requirements take bigger steps to keep the count short: from 0, 100 takes 100
        // frames, 300 takes 60 and 1000 takes 100.
        increaseAmount = val2 <= 100 ? 1 : val2 < 500 ? 5 : 10;
        while (first < val2) {
            first += increaseAmount;
            second = second < val1 ? second + increaseAmount : val1;
            co_await engine::NextFrame{};
            // The field second may pass val1 for one frame, and min hides that: with 32 and a step
            // of 5 it runs 30, 35, 32 and shows 30, 32, 32.
            if (txt) txt->SetText(Progress(std::min(val1, second), first));
        }
    } else {
        while (first > val2) {
            first -= increaseAmount;
            second = second > val1 ? second - increaseAmount : val1;
            co_await engine::NextFrame{};
            if (txt) txt->SetText(second < val1 ? "0 / " + std::to_string(first) : Progress(second, first));
        }
    }
    if (txt) txt->SetText(Progress(val1, first));
}

void Daily_Challenge_UI::MoveTrack(float by, float limit, bool click) {
    if (!MileStoneScroll) return;
    auto* track = MileStoneScroll->transform();
    mileStonePos = track->localPosition();
    // A tap during a move is refused, since its target would be taken from a position between two
    // tiles. The limit is tested before the step: sixteen steps from 5015 reach exactly -5010,
    // where the right arrow stops.
    if (isMoving || (by < 0 ? mileStonePos.x <= limit : mileStonePos.x >= limit)) return;
    if (click) PlayClick();
    isMoving = true;
    Ref<Daily_Challenge_UI> self(this);
    auto done = [self] {
        if (self) self->isMoving = false;
    };
    // OnKill clears the flag however the tween ends; a move cut short would otherwise block the
    // arrows for good.
    Tweens::LocalMoveX(track, mileStonePos.x + by, 0.1f).SetTarget(this).OnKill(done);
}

void Daily_Challenge_UI::RightArrowOnClick(bool click) { MoveTrack(-kTileStep, -5010, click); }
void Daily_Challenge_UI::LeftArrowOnClick(bool click) { MoveTrack(kTileStep, 5000, click); }

// Milestone 1 sits at 5015 and milestone 3 at 5015 - 2 * 626.5625 = 3761.875.
void Daily_Challenge_UI::SetSliderValues(int index) { shiftAmount = kFirstShift - static_cast<float>(index - 1) * kTileStep; }

void Daily_Challenge_UI::SetScroll(bool playAnimation) {
    auto gm = GameManagerScript::Instance;
    SetSliderValues(gm ? gm->CurrentMilestoneIndex : 1);
    if (!MileStoneScroll) return;
    auto* track = MileStoneScroll->transform();
    // Despite its name the flag starts no tween: it picks whether y returns to 0 or stays, and x
    // jumps at once either way.
    const float y = playAnimation ? 0 : track->localPosition().y;
    track->SetLocalPosition({shiftAmount, y, 0});
}

}  // namespace quabon
