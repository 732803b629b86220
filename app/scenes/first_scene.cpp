#include "app/fire_game.h"
#include "app/loading_animation_bar.h"
#include "app/scenes/game_scenes.h"
#include "app/scenes/scene_parts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace quabon {

// The first scene: the splash with its loading animation, which loads "LoadingScene" once it shows,
// and FireGame, which stays over that load for a second.
void BuildFirstScene() {
    auto splash = MakeCanvasObject("Splash", 0);
    auto background = MakeStretchedChild(*splash, "Background");
    background->AddComponent<ui::Image>()->SetSprite("Background");
    auto planets = MakeStretchedChild(*splash, "Planets");
    auto planets_canvas = planets->AddComponent<ui::Canvas>();
    planets_canvas->SetOverrideSorting(true);
    planets_canvas->SetSortingOrder(2);
    planets->AddComponent<LoadingAnimationScript>();

    auto fire = MakeCanvasObject("FireGame", 1);
    // FireGame's object outlives the first scene by a second, over whatever loads next, so its
    // image draws nothing and takes no touches.
    auto logo = MakeStretchedChild(*fire, "Logo");
    auto fire_game = fire->AddComponent<FireGame>();
    fire_game->Img = logo->AddComponent<ui::Image>();
    fire_game->Img->SetColor(engine::Color::clear());
    fire_game->Img->SetRaycastTarget(false);

    splash->AddComponent<LoadingAnimationBar>();
}

}  // namespace quabon
