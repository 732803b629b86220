#pragma once

#include <string>

#include "engine/core.h"

namespace quabon {

// The career level-complete popup: advances the career, pays coins, stars and a drawn ability or spin
// card, refreshes the experience bar, saves, and offers the ways on. The level-complete dispatch
// activates its object, then calls SetButtons(false) and ResetComponentsForAnimation(), animates the
// popup in and calls CollectingPrizes() at the end of that animation.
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

    // Id of the replayed level, written by the planet maps' level buttons.
    static inline int LevelNumber = 0;

    PopUpType Type = PopUpType::NormalLevel;

    // Whether the popup's buttons (and the look-up button) take taps.
    void SetButtons(bool status);
    // Hides the popup's parts and its Next button until the reward sequence shows them.
    void ResetComponentsForAnimation();
    // The reward sequence: coin flights, the drawn reward, star flights, the experience bar, the save.
    void CollectingPrizes();
};

}  // namespace quabon
