/*
 * Small behaviours for moving decoration: a constant spin, a gift box opened by shaking, and two
 * that hide their own object when a registered operation is called. The shake panel starts its
 * animations in Start, then polls the device each frame until a reading passes the threshold, and
 * opening the box deactivates the panel's object, which ends the polling.
 */
#include "crossword/decorative_effects.h"

#include <vector>

#include "app/game_platform.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

void PlayerStreaksAnimation::RegisterOperations(engine::OperationTable& table) { ENGINE_OPERATION(table, StopAnimation); }
void DisableEffectWin::RegisterOperations(engine::OperationTable& table) { ENGINE_OPERATION(table, SwitchOff); }

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
    // The angle is kept here rather than read back from the transform; a 0.02 second frame adds 2
    // degrees.
    angle.y += DegreesPerSecond * engine::Time::deltaTime();
    transform()->SetEulerAngles(angle);
}

void TiltInput::Start() {
    if (PrizeBox) PrizeBox->SetBool("PlayGift", true);
    if (Phone) Phone->SetBool("phoneAnimation", true);
}

void TiltInput::Update() {
    auto* services = GamePlatform::GetOrNull();
    if (!services) return;
    const auto a = services->device().acceleration();
    if (a.x > ShakeThreshold || a.y > ShakeThreshold || a.z > ShakeThreshold) VibrateThePhone();
}

void TiltInput::VibrateThePhone() {
    if (auto* services = GamePlatform::GetOrNull()) services->device().vibrate();
    if (PrizeBox) PrizeBox->SetBool("PlayGift", false);
    if (Phone) Phone->SetBool("phoneAnimation", false);
    // Copied into a list the completion callback holds by value, so hiding these objects later
    // does not depend on this component.
    std::vector<engine::Ref<engine::GameObject>> shrinking{ShakeTxt, leftArrow, rightArrow};
    if (Phone) shrinking.emplace_back(Phone->gameObject());
    auto sequence = engine::Tweens::Sequence();
    // Bound to the gift box, which stays: this component's own object goes inactive at once.
    sequence.AppendInterval(0);
    for (const auto& go : shrinking)
        if (go) sequence.Join(engine::Tweens::Scale(go->transform(), 0, 0.2f));
    if (panel) sequence.Join(ui::UITweens::Fade(panel.get(), 0.5f, 0.2f));
    sequence.OnComplete([shrinking] {
        for (const auto& go : shrinking)
            if (go) go->SetActive(false);
    });
    if (PrizeBox) PrizeBox->SetBool("ExplodeBox", true);
    // Comes last: it stops Update, so one shake opens the box once.
    gameObject()->SetActive(false);
}

}  // namespace quabon
