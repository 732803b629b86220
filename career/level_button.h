#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"

namespace quabon {

// A level button of a planet map, named by its level id. A tap on a reached level launches it, as
// a first win or a replay.
class Level_Button : public engine::Behaviour {
public:
    ui::Sprite btnSprite;
    engine::Ref<ui::Button> btn;

    void GoToLevel();
    void SetTextColors();
    static bool IsTenLevel(int lvlID, int classID);

    void Start() override;
};

}  // namespace quabon
