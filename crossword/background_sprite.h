#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"

namespace quabon {

// The background of the play screen. The letter wheel's circle and four buttons show a blurred copy
// of the same picture, placed to line up with the sharp one and tinted to suit it; each picture
// carries its own row of tints and placements, by name for the career set and by milestone for the
// daily set.
class BackGroundSprite : public engine::Behaviour {
public:
    std::vector<ui::Sprite> CareerBackGrounds;
    std::vector<ui::Sprite> CareerBluredEffects;
    std::vector<ui::Sprite> DailyBackGrounds;  // milestones 2 to 18
    std::vector<ui::Sprite> DailyChallengeBluredEffects;

    engine::Ref<ui::Image> BG;  // taken from the component's own object
    engine::Ref<ui::Image> letterCircleBG, shuffleBg, meteorRiteBg, solarRayBg, rocketBG;
    engine::Ref<engine::Transform> letters, shuffle, meteorRite, solarRay, rocket;
    engine::Ref<ui::Image> PanelOne;

    void Awake() override;

    void PickRandomSpriteForCareer();
    void SetEffectsForDailyChallengeBG(int index);
    void SetBackGroundDims();

    // The scale that makes the background cover a screen of this size.
    static float CoverScale(float screen_width, float screen_height);
    // The name a picture's row is found by: its path's last piece ("CareerBG/5" gives "5").
    static std::string PictureName(const ui::Sprite& sprite);

private:
    void ShowPictures(const ui::Sprite& picture, const ui::Sprite& blurred);
};

}  // namespace quabon
