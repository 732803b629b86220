#pragma once

// STAND-INS until the prize wheel and the experience popup land.

#include "app/stand_ins/stand_in_panel.h"
#include "engine/ref.h"

namespace quabon {

// The prize wheel of the home screen: only whether its idle turning runs.
class Spinner : public StandInPanel {
public:
    bool idleTurning = false;

    void FireTheSpinner() { idleTurning = true; }
    void UnFireTheSpinner() { idleTurning = false; }
    void RefreshShufleStatus() { Record("RefreshShufleStatus"); }
};

// The experience popup: opened by the navigator's top-bar button, closed here by the back key.
class XpPopupStandIn : public StandInPanel {
public:
    engine::Ref<engine::GameObject> XpTopBar;  // the top-bar button the opening hid

    void SetXpForTopBar() { Record("SetXpForTopBar"); }
    void ClosePopup() {
        Close("ClosePopup");
        if (XpTopBar) {
            XpTopBar->SetActive(true);
            XpTopBar->transform()->SetLocalScale({1, 1, 1});
        }
    }
};

}  // namespace quabon
