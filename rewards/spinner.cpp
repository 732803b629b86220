/*
 * Runs the home page's wheel: a short opening turn, steady rotation, and a reset when the page is
 * left. FireTheSpinner starts a tween whose completion sets the rotation fields, and
 * UnFireTheSpinner cancels both tween and delayed call. The two overrides hide the home screen's
 * controls for a shuffle and show them afterwards.
 */
#include "rewards/spinner.h"

#include "app/app_language.h"
#include "app/paging_controller.h"
#include "app/ui_manageer.h"

namespace quabon {

void Spinner::Start() {
    languageSubscription_ = SubscribeLanguageChanged(languageSubscription_, [this] { FillTexts(); });
    FillTexts();
}

void Spinner::FireTheSpinner() {
    if (!Wheel) return;
    CancelInvoke("Fade_Out_Caps");
    engine::Ref<Spinner> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    // The wheel's -56 and the parts' +56 degrees cancel out, so prizes and bases end upright.
    sequence.Append(engine::Tweens::Rotate(Wheel.get(), -56, 0.5f));
    for (auto& tray : Trays)
        for (auto* part : {tray ? tray->Prize.get() : nullptr, tray ? tray->Base.get() : nullptr})
            if (part) sequence.Join(engine::Tweens::LocalRotate(part->transform(), 56, 0.5f));
    sequence.OnComplete([self] {
        if (!self) return;
        // The caps turn with the prizes from here on.
        for (auto& tray : self->Trays)
            if (tray && tray->Cap) tray->Cap->transform()->SetLocalRotationZ(56);
        self->rotate = true;
        self->Wheel_Rotate_Speed = kIdleSpeed;
        self->Invoke("Fade_Out_Caps", 0.5f);
    });
}

void Spinner::UnFireTheSpinner() {
    // Stopping the tween first matters: its completion would otherwise set rotate again after the
    // reset.
    engine::Tweens::Kill(this);
    CancelInvoke("Fade_Out_Caps");
    if (Wheel) Wheel->SetLocalRotationZ(0);
    for (auto& tray : Trays) {
        if (!tray) continue;
        for (const auto* image : {tray->Prize.get(), tray->Cap.get(), tray->Base.get()})
            if (image) image->transform()->SetLocalRotationZ(0);
    }
    rotate = false;
    Wheel_Rotate_Speed = 0;
}

// Keeps the player from leaving the page during a shuffle.
void Spinner::ShuffleStarts() {
    if (Swiper) {
        Swiper->CanMove = false;
        Swiper->gameObject()->SetActive(false);
    }
    if (UpperLayer) UpperLayer->SetActive(false);
    if (LowerLayer) LowerLayer->SetActive(false);
}

void Spinner::CongratulationEnds() {
    if (Swiper) Swiper->gameObject()->SetActive(true);
    if (UpperLayer) UpperLayer->SetActive(true);
    if (LowerLayer) LowerLayer->SetActive(true);
}

}  // namespace quabon
