#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"

namespace quabon {

// Dresses the match board: one of nine backgrounds, its frosted copy behind the controls, and the
// controls' tints and places chosen per background.
class BackgroundOnline : public engine::Behaviour {
public:
    std::vector<ui::Sprite> OnlineBackGrounds;   // named "1" .. "9" after their last path part
    std::vector<ui::Sprite> OnlineBluredEffects;
    engine::Ref<ui::Image> BG;
    engine::Ref<ui::Image> PanelOne, letterCircleBG, shuffleBg, solarRayBg, rocketBG, hintBG, emojiBG;
    engine::Ref<engine::Transform> letters, shuffle, solarRay, rocket, hint, emoji;
    float screenWidth = 0, screenHeight = 0;  // in pixels; the screen's own when left at 0

    void Awake() override;
    void PickRandomSprite();
    void SetBackGroundDims();
    // The uniform scale that covers a screen of that aspect.
    static float CoverFactor(float width, float height);
};

}  // namespace quabon
