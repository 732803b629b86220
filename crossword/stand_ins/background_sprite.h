#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"

namespace quabon {

// Smallest form of the level backgrounds until they land: one of the space backgrounds at random.
class BackGroundSprite : public engine::Behaviour {
public:
    engine::Ref<ui::Image> Background;
    std::vector<std::string> CareerSprites{"CareerBackground", "Background", "DailyBackground"};

    void PickRandomSpriteForCareer() {
        if (!Background || CareerSprites.empty()) return;
        int i = engine::Random::Range(0, static_cast<int>(CareerSprites.size()));
        Background->SetSprite(CareerSprites[static_cast<std::size_t>(i)]);
    }
};

}  // namespace quabon
