#pragma once

#include "rewards/prize_wheel.h"

namespace quabon {

class PagingController;
class UI_Manageer;

// The home screen's prize-wheel page. The page navigator turns it on when it lands on the page and
// off when it shows another; a shuffle hides the navigator and the home screen's bars.
class Spinner : public PrizeWheel {
public:
    engine::Ref<PagingController> Swiper;
    engine::Ref<UI_Manageer> Manager;
    engine::Ref<engine::GameObject> UpperLayer, LowerLayer;

    void Start() override;
    // In 0.5 s the wheel turns to -56 degrees while the prizes turn upright; then it keeps turning.
    void FireTheSpinner();
    void Scale() { FireTheSpinner(); }
    void UnFireTheSpinner();

protected:
    void ShuffleStarts() override;
    void CongratulationEnds() override;
};

}  // namespace quabon
