#pragma once

// STAND-IN until account deletion lands: the dialog opens with its caution panel, and its cancel
// button closes it. Nothing is deleted.

#include "app/audio_manager_script.h"
#include "app/stand_ins/stand_in_panel.h"
#include "engine/tween/tweens.h"

namespace quabon {

class DeleteUserAccountStandIn : public StandInPanel {
public:
    engine::Ref<engine::GameObject> CautionPanel;

    void Show() {
        Record("Show");
        if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
        if (CautionPanel) engine::Tweens::Scale(CautionPanel->transform(), 1, 0.15f).SetTarget(this);
    }
    void Cancel() { Close("Cancel"); }
};

}  // namespace quabon
