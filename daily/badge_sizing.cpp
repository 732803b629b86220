/*
 * Picks one of four widths from the number of digits in an amount and applies it, with the
 * matching sprite, to a badge's image and text.
 */
#include "daily/badge_sizing.h"

#include "engine/transform.h"

namespace quabon {

namespace {

struct BadgeSize {
    float background;
    float text;
};
constexpr std::array<BadgeSize, 4> kSizes{{{133, 123}, {159, 149}, {205, 195}, {247, 237}}};
constexpr float kBadgeHeight = 146, kTextHeight = 136;

int StepOf(int quan) {
    if (quan < 10) return 0;
    if (quan < 100) return 1;
    if (quan < 1000) return 2;
    return 3;
}

}  // namespace

void SetDems(int quan, ui::Image* img, ui::Text* txt, const std::string& ButtonType, const BadgeSprites& sprites) {
    int step = StepOf(quan);
    if (ButtonType == "G") {
        // One step more would index past the four entries. Coins of 250 go from step 2 to 3 and
        // get a background 247 wide.
        if (step == 3) return;
        step += 1;
    } else if (ButtonType != "A") {
        return;
    }
    const BadgeSize size = kSizes[static_cast<std::size_t>(step)];
    if (img) {
        img->SetSprite(sprites[static_cast<std::size_t>(step)]);
        img->transform()->SetSizeDelta({size.background, kBadgeHeight});
    }
    if (txt) txt->transform()->SetSizeDelta({size.text, kTextHeight});
}

}  // namespace quabon
