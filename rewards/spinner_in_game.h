#pragma once

#include "engine/ui/canvas.h"
#include "rewards/prize_wheel.h"

namespace quabon {

// The prize wheel shown over the career level popup: the main-page wheel's play, closable by its
// exit button and the back key except from a shuffle to the end of its congratulation.
class SpinnerInGame : public PrizeWheel {
public:
    engine::Ref<ui::Button> Exit_Button;
    engine::Ref<ui::Image> Highlight;
    engine::Ref<ui::Canvas> DictionaryBtn;    // the look-up button's canvas of the level popup
    engine::Ref<engine::Transform> BG;

    bool isClosable = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Scales the wheel in, then it turns and the caps fade out.
    void Scale();
    void Start_Spinner();
    void Exit();

    // The background's uniform scale for a screen of that size.
    static float BackgroundFactor(float width, float height);

protected:
    void ShuffleStarts() override { isClosable = false; }
    void PickPromptShown() override;
    void CongratulationEnds() override;
    bool CapsOpenAfterPick() const override { return false; }
};

}  // namespace quabon
