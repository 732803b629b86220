/*
 * Clears the panel's colour on waking, then turns the highlight about z by `degree` per second,
 * whatever the frame rate.
 */
#include "daily/milestone_get_reward.h"

namespace quabon {

void MilestoneGetReward::Awake() {
    if (panel) panel->SetColor({0, 0, 0, 0});
    degree = 25;
}

void MilestoneGetReward::Update() {
    if (!Highlight) return;
    auto* t = Highlight->transform();
    t->SetLocalEulerAngles({0, 0, t->localEulerAngles().z + degree * engine::Time::deltaTime()});
}

}  // namespace quabon
