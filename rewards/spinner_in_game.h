#pragma once

#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace quabon {

// The prize wheel shown over the career level popup. It opens, turns and closes; the trays, the
// shuffle and the pick are the main-page wheel's play, which is not built yet
// (rewards/stand_ins/prize_wheel_play.h stands for it).
class SpinnerInGame : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Wheel;     // turns while open
    engine::Ref<engine::GameObject> Caps;     // cover the prizes until the wheel has opened
    engine::Ref<ui::Button> Exit_Button;
    engine::Ref<ui::Button> ShuffleButton;
    engine::Ref<ui::Image> Highlight;
    engine::Ref<ui::Canvas> DictionaryBtn;    // the look-up button's canvas of the level popup
    engine::Ref<engine::Transform> BG;

    bool isClosable = true;
    bool rotate = false;
    float speed = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Scales the wheel in, then it turns and the caps fade out.
    void Scale();
    void Start_Spinner();
    void Exit();
    void Fade_Out_Caps();

    // The background's uniform scale for a screen of that size.
    static float BackgroundFactor(float width, float height);

protected:
    void RegisterOperations(engine::OperationTable& table) override;
};

}  // namespace quabon
