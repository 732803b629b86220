#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace quabon {

// The exit prompt of the home screen, on its own object whose image is the dark layer. The back key
// opens it (the main menu) and the next press of the key closes it.
class ExitGame : public engine::Behaviour {
public:
    engine::Ref<ui::Button> StayBtn, LeaveBtn;
    engine::Ref<engine::GameObject> Popup;
    engine::Ref<ui::Image> Layer;
    bool inProgress = false;

    void ShowExitGame();
    void StayOnClick();
    void LeaveOnClick();

    void Start() override;
    void Update() override;
};

}  // namespace quabon
