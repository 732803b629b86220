/*
 * Runs one tile of the milestone track. The tile's number is its object's name, and comparing it
 * with the profile's current milestone makes it completed, in progress or locked; the OnDaily
 * event repeats this and redraws the tile. When a milestone is finished, GivePrize changes the
 * profile, CompleteMilestone and FinishMilestone fade the old tile to completed, and
 * UnlockMilestone brings the next one into progress with the leftover aliens. A tap on a tile that
 * is not locked can open the popup through PlayAnimation. Callbacks that touch the tile hold a Ref
 * and test it, as the tile may be gone before a tween ends.
 */
#include "daily/milestone.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/app_language.h"
#include "app/game_manager_script.h"
#include "app/paging_controller.h"
#include "app/ui_manageer.h"
#include "daily/daily_challenge_manager.h"
#include "daily/daily_challenge_ui.h"
#include "daily/daily_ui_parts.h"
#include "daily/wavescript.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

namespace {

using engine::Color;
using engine::Ref;
using engine::Tweens;
using namespace daily_parts;

// A tile's share of its own milestone: aliens past the requirement belong to the next one.
int ShareOf(int aliens, int required) {
    if (required <= 0) return 100;
    // Rounded down, so 100 appears only once the requirement is met: 119 of 120 gives 99, and 150
    // of 120 is held at 100.
    return std::clamp(static_cast<int>(std::floor(100.0 * aliens / required)), 0, 100);
}

std::string Percent(int value) {
    std::string text = std::to_string(value);
    text += '%';
    return text;
}

void SetAlpha(ui::Graphic* graphic, float alpha) {
    if (!graphic) return;
    auto c = graphic->color();
    graphic->SetColor({c.r, c.g, c.b, alpha});
}

int NameNumber(const std::string& name) {
    char* end = nullptr;
    const long value = std::strtol(name.c_str(), &end, 10);
    // The whole name must be a number: "12" gives 12, while "12a" stops at the letter and gives 0.
    return end && *end == '\0' && !name.empty() ? static_cast<int>(value) : 0;
}

}  // namespace

void Milestone::Awake() {
    index = NameNumber(gameObject()->name());
    if (mileStoneClicked) mileStoneClicked->onClick().AddListener(this, &Milestone::MileStoneClicked);
    Subscribe(true);
}

void Milestone::Subscribe(bool on) {
    // Removed first, so the calls from Awake and OnEnable leave a single entry and one event
    // redraws the tile once.
    PagingController::OnDaily.Remove(this, &Milestone::OnGoingToDaily);
    if (on) PagingController::OnDaily.Add(this, &Milestone::OnGoingToDaily);
}

void Milestone::OnEnable() { Subscribe(true); }
// The event is static and can outlast the tile, so a hidden or destroyed tile takes its entry out.
void Milestone::OnDisable() { Subscribe(false); }
void Milestone::OnDestroy() { Subscribe(false); }

void Milestone::OnGoingToDaily() {
    // Status before picture: Generate_Milestone draws from the Type and currentAliens set here.
    SetMilestoneStatus();
    Generate_Milestone();
}

void Milestone::SetMilestoneStatus() {
    auto gm = GameManagerScript::Instance;
    currentAliens = gm ? gm->CollectedAliens : 0;
    MilestoneIndex = gm ? gm->CurrentMilestoneIndex : 1;
    if (UpperSlider) UpperSlider->SetFillAmount(0);
    if (UpperSliderText) UpperSliderText->SetText("0%");
    index = NameNumber(gameObject()->name());
    // With milestone 3 current, tiles 1 and 2 are completed, 3 is in progress and 4 onward are
    // locked.
    if (index < MilestoneIndex) {
        Type = Milestone_Type::Commpleted;
        gameObject()->SetTag("Completed_Milestone");
    } else if (index == MilestoneIndex) {
        Type = Milestone_Type::In_Progress;
        gameObject()->SetTag("Current_Milestone");
    } else {
        Type = Milestone_Type::Locked;
        gameObject()->SetTag("Locked_Milestone");
    }
}

void Milestone::Generate_Milestone() {
    const bool done = Type == Milestone_Type::Commpleted;
    const bool current = Type == Milestone_Type::In_Progress;
    if (MilestoneSmallImage) {
        MilestoneSmallImage->gameObject()->SetActive(done);
        // FinishMilestone makes this picture transparent before fading it in; full alpha here also
        // covers a fade that was cut short.
        if (done) SetAlpha(MilestoneSmallImage.get(), 1);
    }
    if (Lock) Lock->gameObject()->SetActive(!done);
    if (frame) frame->gameObject()->SetActive(current);
    Show(completed, done);
    Show(Required, Type == Milestone_Type::Locked);
    Show(Percentage, current);
    if (Type == Milestone_Type::Locked && RequiredCountText) RequiredCountText->SetText(std::to_string(Required_Comets_Amount));
    if (current) {
        // Text and stroke come from the same rounded share, so 45 of 120 reads "37%" and fills
        // 0.37.
        const int share = ShareOf(currentAliens, Required_Comets_Amount);
        if (CompletionPercentage) CompletionPercentage->SetText(Percent(share));
        if (fullStroke) fullStroke->SetFillAmount(static_cast<float>(share) / 100.0f);
    }
}

void Milestone::CompleteMilestone() {
    // The count to 100 takes one frame per percent and is not tied to the 1.5 second fill;
    // FinishMilestone waits for the fill alone.
    AnimateText(100, CompletionPercentage.get(), true);
    auto fill = Tweens::Sequence();
    fill.SetTarget(this);
    if (fullStroke) fill.Append(ui::UITweens::FillAmount(fullStroke.get(), 1, 1.5f));
    Ref<Milestone> self(this);
    fill.OnComplete([self] {
        if (self) self->FinishMilestone();
    });
}

void Milestone::FinishMilestone() {
    // What fades in is made transparent before its objects are switched on, otherwise it would
    // flash at full strength first.
    for (auto* picture : {MilestoneSmallImage.get(), CompletedBG.get()})
        if (picture) picture->SetColor({1, 1, 1, 0});
    if (CompletedText) CompletedText->SetColor(Color::FromBytes(68, 40, 78).WithAlpha(0));
    if (MilestoneSmallImage) MilestoneSmallImage->gameObject()->SetActive(true);
    Show(completed, true);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (CompletedBG) sequence.Insert(0, ui::UITweens::Fade(CompletedBG.get(), 1, 1.5f));
    sequence.InsertCallback(0.5f, [] { PlayMilestone("Complete"); });
    for (ui::Graphic* in : {static_cast<ui::Graphic*>(MilestoneSmallImage.get()), static_cast<ui::Graphic*>(CompletedText.get())})
        if (in) sequence.Insert(0.5f, ui::UITweens::Fade(in, 1, 1.5f));
    for (ui::Graphic* out : {static_cast<ui::Graphic*>(Lock.get()), static_cast<ui::Graphic*>(frame.get()),
                             static_cast<ui::Graphic*>(RequiredCountText.get()), static_cast<ui::Graphic*>(RequiredText.get()),
                             static_cast<ui::Graphic*>(fullStroke.get()), static_cast<ui::Graphic*>(emptyStroke.get()),
                             static_cast<ui::Graphic*>(CompletionPercentage.get()),
                             static_cast<ui::Graphic*>(CompletedInPercentage.get())})
        if (out) sequence.Insert(0.5f, ui::UITweens::Fade(out, 0, 1.5f));
    Ref<Milestone> self(this);
    // The fades started at 0.5 last 1.5 seconds, so by now the old parts are invisible and can be
    // switched off unseen.
    sequence.InsertCallback(2.0f, [self] {
        if (!self) return;
        if (self->Lock) self->Lock->gameObject()->SetActive(false);
        if (self->frame) self->frame->gameObject()->SetActive(false);
        Show(self->Required, false);
        Show(self->Percentage, false);
        self->Type = Milestone_Type::Commpleted;
    });
}

// Pays a milestone once: it must be the current one, and paying moves the current one up, so a
// second call with the same number returns false and changes nothing. Too few aliens or a missing
// row are refused the same way, before the first field is touched.
bool Milestone::GivePrize(int index) {
    auto gm = GameManagerScript::Instance;
    auto manager = DailyChallengeManager::Instance;
    if (!gm || !manager || gm->CurrentMilestoneIndex != index) return false;
    const Rewards* row = manager->GetMileStoneReward(index);
    if (!row || gm->CollectedAliens < row->AlinesRequired) return false;
    // Only the requirement is taken, so the surplus stays for the next milestone: 130 less 120
    // leaves 10.
    gm->CollectedAliens -= row->AlinesRequired;
    gm->coinsCount += row->Coins;
    gm->spinerCount += row->Spinner;
    gm->beesCount += row->Bee;
    gm->rocketsCount += row->Rocket;
    gm->hintsCount += row->Hint;
    gm->pointerCount += row->Pointer;
    gm->CurrentMilestoneIndex = index + 1;
    // Saved after the last field, so prize, aliens and index are stored together; a save in
    // between could pay twice or lose the prize.
    gm->SaveDataLocally();
    gm->SetSpin();
    gm->RefreshCoinsTexts();
    return true;
}

// Plays this locked tile into progress over 2 seconds. It reads nothing from the profile: the
// caller passes the aliens left after the prize, and the tile's Type changes only in the last
// callback.
void Milestone::UnlockMilestone(int prevMilestoneIndex, int prevMilestoneRequiredAlines, int remaining) {
    (void)prevMilestoneRequiredAlines;
    if (CompletionPercentage) CompletionPercentage->SetText("0%");
    for (auto* stroke : {fullStroke.get(), emptyStroke.get()})
        if (stroke) stroke->SetColor({1, 1, 1, 0});
    if (fullStroke) fullStroke->SetFillAmount(0);
    for (auto* text : {CompletionPercentage.get(), CompletedInPercentage.get()})
        if (text) text->SetColor(Color::FromBytes(254, 234, 174).WithAlpha(0));
    Show(Percentage, true);
    const int amount = ShareOf(remaining, Required_Comets_Amount);
    const float end = static_cast<float>(amount) / 100.0f;

    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    for (ui::Graphic* in : {static_cast<ui::Graphic*>(fullStroke.get()), static_cast<ui::Graphic*>(emptyStroke.get()),
                            static_cast<ui::Graphic*>(CompletionPercentage.get()),
                            static_cast<ui::Graphic*>(CompletedInPercentage.get())})
        if (in) sequence.Insert(0, ui::UITweens::Fade(in, 1, 1.5f));
    for (ui::Graphic* out : {static_cast<ui::Graphic*>(RequiredCountText.get()), static_cast<ui::Graphic*>(RequiredText.get())})
        if (out) sequence.Insert(0, ui::UITweens::Fade(out, 0, 1.5f));
    AnimateSliderText(remaining, Required_Comets_Amount, UpperSliderText.get());
    if (fullStroke) sequence.Insert(0, ui::UITweens::FillAmount(fullStroke.get(), end, 2));
    if (UpperSlider) sequence.Insert(0, ui::UITweens::FillAmount(UpperSlider.get(), end, 2));
    sequence.InsertCallback(0.5f, [] { PlayMilestone("ImageCounter"); });
    Ref<Milestone> self(this);
    sequence.InsertCallback(1.5f, [self, amount] {
        if (self) self->AnimateText(amount, self->CompletionPercentage.get(), true);
    });
    sequence.InsertCallback(2.0f, [self, prevMilestoneIndex] {
        if (!self) return;
        // True only on the step from milestone 1 to 2. The tutorial then delays the manager's
        // call, which TapOnClick makes when the layer closes; on other steps it is made here.
        if (prevMilestoneIndex + 1 == 2 && self->gameObject()->name() == "2")
            self->FirstMileStoneCongratulation();
        else if (self->ManagerScript)
            self->ManagerScript->CustomCaseForDailyChallenge(true);
        Show(self->preventDealing, false);
        Show(self->Required, false);
        if (self->frame) self->frame->gameObject()->SetActive(true);
        self->Type = Milestone_Type::In_Progress;
        self->gameObject()->SetTag("Current_Milestone");
        if (self->Milestone_Scroll)
            if (auto group = self->Milestone_Scroll->GetComponent<ui::CanvasGroup>()) group->SetBlocksRaycasts(true);
    });
}

void Milestone::FirstMileStoneCongratulation() {
    Show(PopupLayer ? PopupLayer->gameObject() : nullptr, true);
    Show(preventDealing, true);
    Show(DailyTutorial, true);
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (AlioTutorial) sequence.Insert(0, Tweens::Scale(AlioTutorial->transform(), 1.0f, 0.4f));
    if (PopupLayer) sequence.Insert(0, ui::UITweens::Fade(PopupLayer.get(), 0.8f, 0.4f));
    sequence.InsertCallback(0.2f, [] {
        if (auto audio = AudioManagerScript::Instance) audio->PlayRandomAlien();
    });
    Ref<Milestone> self(this);
    // The screen takes the closing tap only after the opening has played. Old listeners go first,
    // so a repeated showing still gives one TapOnClick for a tap.
    sequence.OnComplete([self] {
        if (!self) return;
        Show(self->preventDealing, false);
        if (self->TapScreen) {
            self->TapScreen->gameObject()->SetActive(true);
            self->TapScreen->onClick().RemoveAllListeners();
            self->TapScreen->onClick().AddListener(self.get(), &Milestone::TapOnClick);
        }
    });
}

void Milestone::TapOnClick() {
    // Removed at once, so a second tap during the 0.4 second fade starts no second closing.
    if (TapScreen) TapScreen->onClick().RemoveAllListeners();
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (AlioTutorial) sequence.Insert(0, Tweens::Scale(AlioTutorial->transform(), 0.0f, 0.4f));
    if (PopupLayer) sequence.Insert(0, ui::UITweens::Fade(PopupLayer.get(), 0, 0.4f));
    Ref<Milestone> self(this);
    // However the fade ends, the tutorial's full-screen layer must not stay over the page.
    auto done = std::make_shared<bool>(false);
    // The flag is shared by the copies of this callback, so the closing runs once even if it is
    // called again.
    sequence.OnKill([self, done] {
        if (*done || !self) return;
        *done = true;
        if (self->ManagerScript) self->ManagerScript->CustomCaseForDailyChallenge(true);
        Show(self->PopupLayer ? self->PopupLayer->gameObject() : nullptr, false);
        Show(self->DailyTutorial, false);
        Show(self->TapScreen ? self->TapScreen->gameObject() : nullptr, false);
    });
}

void Milestone::AnimateText(int value, ui::Text* txt, bool playSound) {
    if (playSound) PlayMilestone("ImageCounter");
    StartRoutine(AnimateProgressNumber(value, Ref<ui::Text>(txt)));
}

engine::Routine Milestone::AnimateProgressNumber(int value, Ref<ui::Text> txt) {
    // Value 0 writes nothing: the text keeps what it held, such as the "0%" set in
    // UnlockMilestone.
    for (int i = 1; i <= value; ++i) {
        co_await engine::NextFrame{};
        if (txt) txt->SetText(Percent(i));
    }
}

void Milestone::AnimateSliderText(int value, int total, ui::Text* txt) {
    StartRoutine(AnimateSlider(value, total, Ref<ui::Text>(txt)));
}

engine::Routine Milestone::AnimateSlider(int value, int total, Ref<ui::Text> txt) {
    // Larger totals use larger steps to stay short: 300 takes 60 frames and 1000 takes 100. Both
    // counters are local, so each run begins at zero.
    const int step = total <= 100 ? 1 : total < 500 ? 5 : 10;
    int i = 0, j = 0;
    while (i < total) {
        i += step;
        j = j < value ? j + step : value;
        co_await engine::NextFrame{};
        if (txt) txt->SetText(std::to_string(std::min(value, j)) + " / " + std::to_string(i));
    }
    if (txt) txt->SetText(std::to_string(value) + " / " + std::to_string(i));
}

void Milestone::MileStoneClicked() {
    if (Type == Milestone_Type::Locked) return;
    // Below one whole percent the tap is ignored: 1 of 150 is 0.67, which rounds down to 0.
    if (Type == Milestone_Type::In_Progress &&
        std::floor(100.0 * currentAliens / Required_Comets_Amount) <= 0)
        return;
    // Refreshed before the popup, since Type and currentAliens may date from an earlier event;
    // Type is read again below.
    OnGoingToDaily();
    SetDoYouKnowText();
    if (Type == Milestone_Type::In_Progress) {
        PlayAnimation(true);
    } else {
        if (WaveScript) WaveScript->SetMaskSize();
        PlayAnimation(false);
    }
}

void Milestone::SetDoYouKnowText() {
    if (!DoYouknowText) return;
    // The fact texts are keyed "DoYouKnow1" to "DoYouKnow18".
    std::string text = StringExtensions::Localize("DoYouKnow" + std::to_string(index));
    DoYouknowText->SetText(GameManagerScript::Instance && GameManagerScript::Instance->AppLang() == "ar"
                               ? DisplayShaping(text, true)
                               : text);
}

void Milestone::PlayAnimation(bool isInprogress) {
    if (ManagerScript) ManagerScript->BarStatus(false);
    const int p = ShareOf(currentAliens, Required_Comets_Amount);
    const float a = static_cast<float>(p) / 100.0f;
    if (progressPercentage) progressPercentage->SetFillAmount(0);
    if (MilestoneImageBG) MilestoneImageBG->SetSprite(MilestoneFullSprite);
    Show(MilestonePopUp, true);
    Show(WaveMask, true);
    Show(Wave, true);
    Show(MilestoneBackgroundPercentage, isInprogress);
    Show(MilestoneBG_Panel, isInprogress);
    Show(DoYouKnowPopUp, !isInprogress);
    if (ManagerScript) ManagerScript->DeactivateBars();
    PlayMilestone("Reveal");

    // The mask's local y is the part still missing: with height 1000 and 25 percent done it is
    // 750, and a completed tile uses 0.
    const float w = isInprogress ? height * (1 - a) : 0;
    // The page parts move away until 0.5 seconds, the mask and wave move in until 1, and then the
    // fill and the number start.
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (LowerTarget) {
        const auto to = LowerTarget->transform()->position();
        for (auto* part : {LowerPart.get(), Milestone_Scroll.get()})
            if (part) sequence.Insert(0, Tweens::Move(part->transform(), to, 0.5f));
    }
    if (UpperTarget) {
        const auto to = UpperTarget->transform()->position();
        for (auto* part : {UpperPart.get(), TopBar.get()})
            if (part) sequence.Insert(0, Tweens::Move(part->transform(), to, 0.5f));
    }
    if (WaveMask) sequence.Insert(0.5f, Tweens::LocalMove(WaveMask->transform(), {-700, w, 0}, 0.5f));
    if (Wave) sequence.Insert(0.5f, Tweens::LocalMove(Wave->transform(), {700, w - 50, 0}, 0.5f));
    if (MilestoneBackgroundPercentage)
        sequence.Insert(0.5f, Tweens::LocalMoveY(MilestoneBackgroundPercentage->transform(), 0, 0.5f));
    Ref<Milestone> self(this);
    // The share is copied into the callback, so the fill and the number match the wave even if the
    // tile is refreshed meanwhile.
    sequence.InsertCallback(1.0f, [self, a, p] {
        if (!self) return;
        if (self->progressPercentage) ui::UITweens::FillAmount(self->progressPercentage.get(), a, 0.5f).SetTarget(self.get());
        self->AnimateText(p, self->BackgroundCompletionPercentage.get(), false);
        if (self->SliderPart) {
            self->SliderPart->transform()->SetLocalPosition({0, -1600, 0});
            self->SliderPart->SetActive(true);
        }
        if (self->DoYouKnowPopUp) Tweens::LocalMoveY(self->DoYouKnowPopUp->transform(), 1200, 0.25f).SetTarget(self.get());
    });
}

}  // namespace quabon
