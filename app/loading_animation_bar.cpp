/*
 * Start opens "LoadingScene" at once through LoadGame, while the planet script writes a new
 * sorting order to the canvas on its own object. Both classes register their methods by name, and
 * an object without a canvas is left alone.
 */
#include "app/loading_animation_bar.h"

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/ui/canvas.h"

namespace quabon {

void LoadingAnimationBar::RegisterOperations(engine::OperationTable& table) { ENGINE_OPERATION(table, LoadGame); }

void LoadingAnimationBar::LoadGame() { engine::SceneManager::LoadScene("LoadingScene"); }

void LoadingAnimationScript::RegisterOperations(engine::OperationTable& table) {
    ENGINE_OPERATION(table, MakePlanetAbove);
    ENGINE_OPERATION(table, MakePlanetBehind);
}

void LoadingAnimationScript::MakePlanetAbove() {
    if (auto canvas = GetComponent<ui::Canvas>()) canvas->SetSortingOrder(4);
}

void LoadingAnimationScript::MakePlanetBehind() {
    if (auto canvas = GetComponent<ui::Canvas>()) canvas->SetSortingOrder(2);
}

}  // namespace quabon
