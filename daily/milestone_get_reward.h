#pragma once

#include "engine/core.h"
#include "engine/ui/image.h"

namespace quabon {

// The highlight that turns behind the milestone prize panel's gift.
class MilestoneGetReward : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Highlight;
    engine::Ref<ui::Image> panel;
    float degree = 25;

    void Awake() override;
    void Update() override;
};

}  // namespace quabon
