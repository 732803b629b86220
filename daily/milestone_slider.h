#pragma once

#include <array>

#include "engine/core.h"
#include "engine/ui/image.h"

namespace quabon {

class Daily_Challenge_UI;
class UI_Manageer;

// The closable part of the milestone view: pulsing arrows, and an upward swipe (or the back key)
// that slides the view away and the daily page back.
class MilestoneSlider : public engine::Behaviour {
public:
    static constexpr float kSwipeLength = 100;

    engine::Ref<engine::GameObject> Wave, WaveMask, UpperPart, LowerPart, DoYouKnowPopUp, Percentage, MileStoneBG,
        Milestone_Scroll, TopBar, UpperTarget, LowerTarget;
    engine::Ref<UI_Manageer> Manager;
    engine::Ref<Daily_Challenge_UI> dailyUIScript;
    std::array<engine::Ref<ui::Image>, 3> UpArrows;

    float upperOriginal = 0, lowerOriginal = 0, scrollOriginal = 0, topBarOriginal = 0;
    bool isLighting = false;
    bool tap = false, swipeUp = false, tapRequested = false, isDragging = false;
    engine::Vector2 startTouch, swipeDelta;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetInitilaValues();
    void PlaySliderAnimation();
    bool closing() const { return closing_; }

private:
    void PulseArrows();
    void Swipe();
    void Reset();
    bool closing_ = false;
};

}  // namespace quabon
