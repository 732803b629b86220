/*
 * Sizes the wave and its mask, then slides them in opposite directions, each leg starting the next
 * when it completes. SetInitilaValues has to come before Awake, which reads width and height.
 * Update sets the object's x and y to the negative of the mask's.
 */
#include "daily/wavescript.h"

namespace quabon {

using engine::Ref;
using engine::Tweens;

void Wavescript::SetInitilaValues(float x, float y) {
    width = x;
    height = y;
}

void Wavescript::Awake() {
    mask_taken_ = true;
    // A height of 1708 gives 0.5, so the width is halved.
    ratio = height / kReferenceHeight;
    transform()->SetSizeDelta({ratio * width, height});
    if (Wave) Wave->transform()->SetSizeDelta({kWaveWidth, height});
    if (WaveMask && !IsFull) WaveMask->transform()->SetSizeDelta({kMaskWidth, height});
}

void Wavescript::SetMaskSize() {
    // Awake also sets this flag, so a call counts only before it; IsFull then keeps Awake from
    // resizing the mask.
    if (mask_taken_) return;
    IsFull = true;
    mask_taken_ = true;
    if (WaveMask) WaveMask->transform()->SetSizeDelta({kMaskWidth, 1.2f * height});
}

void Wavescript::OnEnable() { Slide(true); }

void Wavescript::Slide(bool outward) {
    auto sequence = Tweens::Sequence();
    // This is the target that OnDisable kills by.
    sequence.SetTarget(this);
    if (Wave) sequence.Insert(0, Tweens::LocalMoveX(Wave->transform(), outward ? 700.0f : -700.0f, 10));
    if (WaveMask) sequence.Insert(0, Tweens::LocalMoveX(WaveMask->transform(), outward ? -700.0f : 700.0f, 10));
    sequence.AppendInterval(0);
    Ref<Wavescript> self(this);
    sequence.OnComplete([self, outward] {
        if (self && self->isActiveAndEnabled()) self->Slide(!outward);
    });
}

// Only the wave's own slide stops: another screen's animation keeps its completion.
void Wavescript::OnDisable() { Tweens::Kill(this); }

void Wavescript::Update() {
    if (!WaveMask) return;
    parentPos = WaveMask->transform()->localPosition();
    transform()->SetLocalPosition({-parentPos.x, -parentPos.y, parentPos.z});
}

}  // namespace quabon
