#pragma once

#include "engine/animation/animator.h"
#include "engine/core.h"
#include "engine/ui/image.h"

namespace quabon {

// A steady spin of 100 degrees a second about the vertical axis; x and z kept.
class Rotate : public engine::Behaviour {
public:
    static constexpr float DegreesPerSecond = 100;
    engine::Vector3 angle;

    void Start() override;
    void Update() override;
};

// A panel that opens a gift box once when the phone is shaken.
class TiltInput : public engine::Behaviour {
public:
    static constexpr float ShakeThreshold = 0.5f;
    engine::Ref<engine::Animator> PrizeBox, Phone;
    engine::Ref<engine::GameObject> ShakeTxt, leftArrow, rightArrow;
    engine::Ref<ui::Image> panel;

    void VibrateThePhone();

    void Start() override;
    void Update() override;
};

// On a streak banner: its clip calls StopAnimation at its end.
class PlayerStreaksAnimation : public engine::Behaviour {
public:
    void StopAnimation() { gameObject()->SetActive(false); }

protected:
    void RegisterOperations(engine::OperationTable& table) override;
};

// On a one-shot effect object: its clip calls SwitchOff at its end.
class DisableEffectWin : public engine::Behaviour {
public:
    void SwitchOff() { gameObject()->SetActive(false); }

protected:
    void RegisterOperations(engine::OperationTable& table) override;
};

}  // namespace quabon
