#pragma once

#include "engine/core.h"
#include "engine/ui/text.h"

namespace quabon {

class CareerLevelRewardPopUp;

// Smallest form of the rewarded-ad popup and of ADManager.ShowSequenceAD until the advertising
// issue lands: the local ad platform has no ads, so asking for one shows the "unavailable" panel,
// and the popup's Next goes on to the next career level.
class RewardedADGift : public engine::Behaviour {
public:
    engine::Ref<ui::Text> Message;                       // the shown case
    engine::Ref<engine::GameObject> popupToRestore;      // the popup that asked

    // Remembers the career popup whose next level the Next button loads.
    void GetCurrentCareer(CareerLevelRewardPopUp* career) { career_ = career; }
    // 1 no internet, 2 advertisement unavailable, 3 reward ready, 4 advertisement closed.
    void ShowSuitableCase(int index, engine::GameObject* popup);
    // What ADManager.ShowSequenceAD leads to while no ad can load.
    void ShowSequenceAD(int number, engine::GameObject* popup) {
        (void)number;
        ShowSuitableCase(2, popup);
    }
    void GoHomeOrNext();

    int shownCase = 0;

private:
    engine::Ref<CareerLevelRewardPopUp> career_;
};

}  // namespace quabon
