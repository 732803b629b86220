#pragma once

// STAND-IN until the prize wheel lands.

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


}  // namespace quabon
