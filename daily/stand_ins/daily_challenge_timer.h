#pragma once

#include "engine/clock.h"
#include "engine/core.h"
#include "engine/ui/text.h"

namespace quabon {

// Smallest form of the daily lock's countdown until the daily page lands: the remaining span as
// "HH:mm:ss"; once it has run out it shows the play button and hides itself.
class DailyChallengeTimer : public engine::Behaviour {
public:
    engine::Clock::WallTime lastTime{};
    engine::Ref<ui::Text> text;
    engine::Ref<engine::GameObject> playButton;

    void Update() override;
};

}  // namespace quabon
