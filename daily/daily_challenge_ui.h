#pragma once

#include <string>

#include "daily/badge_sizing.h"
#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class DailyChallengeTimer;
class Milestone;
class MilestoneSlider;
class PagingController;
class UI_Manageer;
class Wavescript;

// The daily page of the home screen: the play button or the countdown of the one-day lock, the
// aliens toward the current milestone, the milestone track and its prize, the next-prize preview.
// It reads its values when the main scene is loaded.
class Daily_Challenge_UI : public engine::Behaviour {
public:
    // The track's x for milestone 1 and the width of one tile.
    static constexpr float kFirstShift = 5015, kTileStep = 626.5625f;

    int collectedAlines = 0, requiredAlines = 0;
    std::string sliderText;
    float fillAmount = 0;
    engine::Ref<DailyChallengeTimer> TimerScript;

    // The milestone track.
    engine::Ref<Milestone> MilestoneScript, NextMileStone;
    int increaseAmount = 0, first = 0, second = 0;
    engine::Vector3 mileStonePos;
    bool isMoving = false;
    float shiftAmount = 0;

    engine::Ref<ui::Button> PlayButton;
    engine::Ref<engine::GameObject> PlayButtonBlock, Timer;
    engine::Ref<ui::Text> ProgressText;
    engine::Ref<ui::Image> SliderImage;
    engine::Ref<engine::GameObject> MileStoneScroll;
    engine::Ref<ui::Button> rightArrow, leftArrow, ContinueBtn;
    engine::Ref<engine::GameObject> MilestoneReward, PreventClickingOnMileStones;
    engine::Ref<MilestoneSlider> SliderScript;
    engine::Ref<Wavescript> WaveScript;

    engine::Ref<ui::Button> AlioGift, ExitReward;
    engine::Ref<engine::GameObject> AlioReward, AlioRewardPopup;
    engine::Ref<engine::GameObject> coinRwd, spinRwd, hintRwd, pointRwd, rocketRwd, beeRwd;
    engine::Ref<ui::Image> GemBg, HintBg, SolarBG, RocketBG, BeeBG;
    engine::Ref<ui::Text> coinTxt, spinTxt, hintTxt, pointTxt, rocketTxt, beeTxt;
    BadgeSprites badges{"G0", "G1", "G2", "G3"};

    engine::Ref<PagingController> Swiper;
    engine::Ref<UI_Manageer> Manager;

    void Start() override;
    void OnEnable() override;

    void CheckDailyChallengeStatus();
    void PlayOnClick();
    void ShowNextGift();
    void HideNextGift();
    float GetScreenWidth() const;
    float GetScreenHeight() const;
    void Change_Daily_Challenege_Layout();

    bool IsRewardReady() const;
    void GetYourReward();
    void CheckMilestoneAvailability();
    void ContinueBtnOnClick();
    void UnlockNewMilestone();
    void ShowProgressOf(int milestone, int aliens);
    void AnimateText(int val1, int val2, ui::Text* txt, bool isIncreasing);
    void RightArrowOnClick(bool click);
    void LeftArrowOnClick(bool click);
    void SetScroll(bool playAnimation);
    void SetSliderValues(int index);

    // A Continue is running: its prize is already credited.
    bool continuing() const { return continuing_; }

private:
    engine::Routine CheckMilestoneAfterLoad();
    engine::Routine AnimateSlider(int val1, int val2, engine::Ref<ui::Text> txt, bool isIncreasing);
    void MoveTrack(float by, float limit, bool click);
    Milestone* Tile(int number) const;

    bool set_up_ = false;
    bool continuing_ = false;
};

}  // namespace quabon
