#pragma once

#include <array>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace quabon {

// The four badge pictures, narrowest first.
using BadgeSprites = std::array<ui::Sprite, 4>;

// Sizes a reward badge for its amount: kind "A" an ability count, "G" coins (one step wider for
// the "$"); coins of 1,000 or more and any other kind leave the badge as it is.
void SetDems(int quan, ui::Image* img, ui::Text* txt, const std::string& ButtonType, const BadgeSprites& sprites);

}  // namespace quabon
