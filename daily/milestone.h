#pragma once

#include <string>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace quabon {

class Daily_Challenge_UI;
class UI_Manageer;
class Wavescript;

// One tile of the milestone track (tile k is child k - 1 of the track, named "k"): locked, in
// progress toward its aliens, or completed. It redraws when the player lands on the daily page,
// plays its completion and the next tile's unlock during a Continue, and opens the milestone view.
class Milestone : public engine::Behaviour {
public:
    enum class Milestone_Type { Commpleted = 0, In_Progress = 1, Locked = 2 };

    Milestone_Type Type = Milestone_Type::Locked;
    int Required_Comets_Amount = 1;
    int currentAliens = 0, MilestoneIndex = 0, index = 0;
    float height = 0;

    engine::Ref<ui::Image> frame, fullStroke, emptyStroke, Lock, MilestoneSmallImage, CompletedBG;
    engine::Ref<engine::GameObject> completed, Required, Percentage;
    engine::Ref<ui::Text> CompletedText, RequiredCountText, RequiredText, CompletionPercentage, CompletedInPercentage;
    engine::Ref<ui::Image> UpperSlider;
    engine::Ref<ui::Text> UpperSliderText;
    engine::Ref<engine::GameObject> Milestone_Scroll;
    engine::Ref<Daily_Challenge_UI> DailyChallengeUIScript;
    engine::Ref<UI_Manageer> ManagerScript;
    engine::Ref<ui::Button> mileStoneClicked;
    // The first-milestone tutorial.
    engine::Ref<ui::Image> PopupLayer;
    engine::Ref<engine::GameObject> preventDealing, DailyTutorial, AlioTutorial;
    engine::Ref<ui::Button> TapScreen;
    // The milestone view (shared by the tiles of the page).
    engine::Ref<engine::GameObject> MilestonePopUp, MilestoneBackgroundPercentage, MilestoneBG_Panel, DoYouKnowPopUp;
    engine::Ref<ui::Image> MilestoneImageBG, progressPercentage;
    ui::Sprite MilestoneFullSprite;
    engine::Ref<ui::Text> BackgroundCompletionPercentage, DoYouknowText;
    engine::Ref<engine::GameObject> Wave, WaveMask, SliderPart, LowerPart, UpperPart, TopBar, UpperTarget, LowerTarget;
    engine::Ref<Wavescript> WaveScript;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnGoingToDaily();
    void SetMilestoneStatus();
    void Generate_Milestone();
    void CompleteMilestone();
    void FinishMilestone();
    // Shows the unlock of this tile as the next milestone; the prize was credited when Continue was
    // pressed (GivePrize), with `remaining` aliens carried over.
    void UnlockMilestone(int prevMilestoneIndex, int prevMilestoneRequiredAlines, int remaining);
    // Credits the prize of milestone `index` when it is the current one and its aliens are complete:
    // the requirement is taken off the aliens, the prize added and the next milestone made current,
    // in one save. Returns whether it credited, so no second call can pay the same milestone again.
    static bool GivePrize(int index);
    void FirstMileStoneCongratulation();
    void TapOnClick();
    void AnimateText(int value, ui::Text* txt, bool playSound);
    void AnimateSliderText(int value, int total, ui::Text* txt);

    void MileStoneClicked();
    void SetDoYouKnowText();
    void PlayAnimation(bool isInprogress);

private:
    engine::Routine AnimateProgressNumber(int value, engine::Ref<ui::Text> txt);
    engine::Routine AnimateSlider(int value, int total, engine::Ref<ui::Text> txt);
    void Subscribe(bool on);
};

}  // namespace quabon
