#pragma once

#include "engine/behaviour.h"

namespace quabon {

// The career level-complete popup. For now it carries the kinds of win; the popup's own behaviour
// joins it with the reward screens.
class CareerLevelRewardPopUp : public engine::Behaviour {
public:
    // For a first win, Popup_Index is the value + 1.
    enum class PopUpType {
        AlreadyPlayed = 0,
        NormalLevel = 1,
        TenLevel = 2,
        PlanetLevel = 3,
        GalaxyLevel = 4,
    };

    // The level a replay was launched for.
    static inline int LevelNumber = 0;
};

}  // namespace quabon
