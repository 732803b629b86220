/*
 * Runs the closing of the milestone view: Update pulses the arrows and reads the touch, and an
 * upward swipe starts a two-second slide that puts the view away. SetInitilaValues has to record
 * the resting heights before the bars are moved, because the slide returns them to those values.
 * `closing_` allows one slide per showing, and OnEnable clears it. The arrows and the slide both
 * target this object, so the Kill in OnDisable reaches both.
 */
#include "daily/milestone_slider.h"

#include <cmath>

#include "app/ui_manageer.h"
#include "daily/daily_challenge_ui.h"
#include "daily/daily_ui_parts.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

using engine::Ref;
using engine::Tweens;
using namespace daily_parts;

void MilestoneSlider::Awake() {
    isLighting = false;
    if (auto* parent = transform()->parent()) dailyUIScript = parent->gameObject()->GetComponent<Daily_Challenge_UI>();
}

void MilestoneSlider::OnEnable() {
    isLighting = false;
    closing_ = false;
}

// Only the slider's own arrows stop: a reveal or a payment elsewhere keeps running.
void MilestoneSlider::OnDisable() { Tweens::Kill(this); }

void MilestoneSlider::SetInitilaValues() {
    for (auto [part, into] : {std::pair{UpperPart.get(), &upperOriginal}, std::pair{TopBar.get(), &topBarOriginal},
                              std::pair{LowerPart.get(), &lowerOriginal}, std::pair{Milestone_Scroll.get(), &scrollOriginal}})
        if (part) *into = part->transform()->localPosition().y;
}

void MilestoneSlider::Update() {
    if (!isLighting) PulseArrows();
    // Both flags are cleared before the touch is read, so each holds for one frame at most.
    tap = swipeUp = false;
    Swipe();
}

// One pass fades arrow 0, 1, then 2 up to full at 0, 0.5 and 1 s while the others go to half. At
// 1.5 s `isLighting` drops and the next Update starts another pass.
void MilestoneSlider::PulseArrows() {
    isLighting = true;
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    for (std::size_t lit = 0; lit < UpArrows.size(); ++lit) {
        for (std::size_t i = 0; i < UpArrows.size(); ++i)
            if (UpArrows[i]) sequence.Insert(0.5f * static_cast<float>(lit), ui::UITweens::Fade(UpArrows[i].get(), i == lit ? 1.0f : 0.5f, 0.7f));
    }
    Ref<MilestoneSlider> self(this);
    sequence.InsertCallback(1.5f, [self] {
        if (self) self->isLighting = false;
    });
}

void MilestoneSlider::Reset() {
    isDragging = false;
    swipeDelta = startTouch = {};
}

void MilestoneSlider::Swipe() {
    if (ui::Input::touchCount() > 0) {
        const ui::Touch touch = ui::Input::GetTouch(0);
        if (touch.phase == ui::TouchPhase::Began) {
            tapRequested = isDragging = true;
            startTouch = touch.position;
        } else if (touch.phase == ui::TouchPhase::Ended || touch.phase == ui::TouchPhase::Canceled) {
            if (tapRequested) tap = true;
            Reset();
        }
    }
    if (isDragging && (ui::Input::touchCount() > 0 || ui::Input::GetMouseButton(0))) swipeDelta = DragFrom(startTouch);
    // The drag must be longer than 100 and more vertical than sideways. A delta of (30, 120) has
    // length about 124 and closes the view; (120, 30) is as long but only cancels the tap and the
    // drag.
    if (std::hypot(swipeDelta.x, swipeDelta.y) <= kSwipeLength) return;
    tapRequested = false;
    if (swipeDelta.y > 0 && std::fabs(swipeDelta.x) <= std::fabs(swipeDelta.y)) {
        swipeUp = true;
        PlaySliderAnimation();
    }
    Reset();
}

void MilestoneSlider::PlaySliderAnimation() {
    if (closing_) return;
    closing_ = true;
    PlayMilestone("Scroll");
    auto sequence = Tweens::Sequence();
    sequence.SetTarget(this);
    if (UpperTarget) {
        const auto to = UpperTarget->transform()->position();
        for (auto* part : {Wave.get(), WaveMask.get(), DoYouKnowPopUp.get(), Percentage.get()})
            if (part) sequence.Insert(0, Tweens::Move(part->transform(), to, 1));
    }
    for (auto [part, y] : {std::pair{UpperPart.get(), upperOriginal}, std::pair{TopBar.get(), topBarOriginal},
                           std::pair{LowerPart.get(), lowerOriginal}, std::pair{Milestone_Scroll.get(), scrollOriginal}})
        if (part) sequence.Insert(1, Tweens::LocalMoveY(part->transform(), y, 1));
    if (LowerTarget) sequence.Insert(1, Tweens::Move(transform(), LowerTarget->transform()->position(), 1));
    Ref<MilestoneSlider> self(this);
    // However the slide ends, the page gets its bars and its track back.
    auto done = std::make_shared<bool>(false);
    sequence.OnKill([self, done] {
        // SetActive(false) below leads to OnDisable and its Kill, which could come back here, so
        // the flag is raised before the clean-up and that runs once.
        if (*done || !self) return;
        *done = true;
        for (auto* part : {self->Wave.get(), self->WaveMask.get(), self->Percentage.get(), self->DoYouKnowPopUp.get()})
            Show(part, false);
        // The view's picture covers the page: it goes with the rest of the view.
        Show(self->MileStoneBG, false);
        if (self->dailyUIScript) self->dailyUIScript->SetScroll(false);
        if (self->Manager) self->Manager->BarStatus(true);
        self->gameObject()->SetActive(false);
    });
}

}  // namespace quabon
