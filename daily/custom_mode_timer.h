#pragma once

#include <chrono>
#include <vector>

#include "engine/behaviour.h"
#include "engine/clock.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quabon {

class CustomModePopup;

// The countdown of a custom level on the play scene's timer top bar. It follows the wall clock, so it
// runs on while the game is paused or in the background; time up opens the lose popup.
class CustomModeTimer : public engine::Behaviour {
public:
    static inline engine::Ref<CustomModeTimer> Instance;

    int minutes = 0;
    engine::Clock::WallTime lastTime, currentTime;
    std::chrono::milliseconds difference{0};
    float remainingTime = 0;
    bool GameIsFinish = false, AlarmStarted = false, FinishTimerEffect = false;

    engine::Ref<ui::Text> timeText;
    engine::Ref<CustomModePopup> Popup;
    engine::Ref<ui::Image> Effect;
    std::vector<engine::Ref<ui::Image>> TimerLeaves;

    void FinishLevelHandler();
    void ResetLayout();
    void TimerFading(ui::Image* image);
    void TimerEffect();

    // Lifecycle.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RunLeaf(engine::Ref<ui::Image> leaf, float alpha, float seconds);
    bool started_ = false;
};

}  // namespace quabon
