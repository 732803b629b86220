#pragma once

#include "engine/core.h"
#include "engine/ui/selectable.h"

namespace quabon {

// Smallest form of the daily level-complete popup until the daily challenge lands: it adds the
// level's aliens to the collected ones, and its button locks the daily level for a day and goes
// back to the main scene.
class DailyChallengePopUp : public engine::Behaviour {
public:
    engine::Ref<ui::Button> BackButton;

    void Awake() override;
    void OnEnable() override;
    void GoToDailyChallengeUI();
};

}  // namespace quabon
