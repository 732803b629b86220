#pragma once

#include "engine/core.h"

namespace quabon {

// The wave of the milestone view: sized from the daily page, sliding back and forth without end
// while shown; the view's content follows the mask.
class Wavescript : public engine::Behaviour {
public:
    static constexpr float kWaveWidth = 3501, kMaskWidth = 3459, kReferenceHeight = 3416;

    engine::Ref<engine::GameObject> Wave, WaveMask;
    float width = 0, height = 0, ratio = 0;
    bool IsFull = false;
    engine::Vector3 parentPos;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetInitilaValues(float x, float y);
    void SetMaskSize();

private:
    void Slide(bool outward);
    bool mask_taken_ = false;
};

}  // namespace quabon
