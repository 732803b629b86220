#pragma once

// STAND-IN until the exit prompt lands: the prompt shows, its stay button closes it and its leave
// button asks the device to quit. The next back-key press closes it, as the real prompt does.

#include "app/stand_ins/stand_in_panel.h"
#include "engine/ref.h"
#include "engine/ui/selectable.h"

namespace quabon {

class ExitGame : public StandInPanel {
public:
    engine::Ref<ui::Button> Stay;
    engine::Ref<ui::Button> Leave;

    void ShowExitGame();
    void HideExitGame();
    void LeaveTheGame();

    void Start() override;
    void Update() override;

private:
    long shown_frame_ = -1;
};

}  // namespace quabon
