#include "app/scenes/game_scenes.h"
#include "app/scenes/scene_parts.h"
#include "app/ui_manageer_stand_in.h"
#include "engine/ui/image.h"

namespace quabon {

// "MainScene": the home screen. Its pages arrive with the main menu; for now it holds the screen
// controller the loading overlay looks for.
void BuildMainScene() {
    auto canvas = MakeCanvasObject("MainCanvas", 0);
    MakeStretchedChild(*canvas, "Background")->AddComponent<ui::Image>()->SetSprite("MenuBackground");
    engine::GameObject::Create("UI_Manager")->AddComponent<UI_Manageer>();
}

}  // namespace quabon
