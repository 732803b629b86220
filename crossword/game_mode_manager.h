#pragma once

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace quabon {

// The play scene's bars by mode: a custom level is played against the clock, so its timer top bar
// stands where the coin bar and the experience badge are.
class Game_Mode_Manager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> CoinsTopBar, XpBar, TimerTopBar;

    // Lifecycle.
    void Start() override;
};

}  // namespace quabon
