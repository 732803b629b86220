#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/sprite.h"

namespace quabon {

// On the object that holds the open planet map: colours its level buttons.
class Planet_Map_Manager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> planet;  // the open map
    int current_Level = 1;
    // A level launched from this map is on its way; later taps launch nothing.
    bool launching = false;
    ui::Sprite open{"earth-single-level-solved"}, open10{"earth_10s_level_solved"};
    ui::Sprite closed{"earth-single-level-gray"}, closed10{"earth-10s-level-gray"};

    void Set_Close_Image();
    void Set_Open_Image();
    void DeletePlanet();

    void Start() override;

private:
    bool took_level_ = false;
};

// The level buttons of a map: the children of its child 0's child 4, in level order.
engine::Transform* LevelButtonsOf(engine::GameObject* map);

}  // namespace quabon
