/*
 * Keeps its object across scene loads until "LoadingScene" has loaded, then destroys it after a
 * delay; OnDestroy unsubscribes, since the static event outlives the object.
 */
#include "app/fire_game.h"

#include "engine/game_object.h"
#include "engine/scene_manager.h"

namespace quabon {

void FireGame::Start() {
    engine::SceneManager::sceneLoaded.Add(this, &FireGame::OnSceneLoaded);
    engine::DontDestroyOnLoad(gameObject());
}

void FireGame::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
    if (scene.name() == "LoadingScene") engine::Destroy(gameObject(), kLingerSeconds);
}

void FireGame::OnDestroy() { engine::SceneManager::sceneLoaded.Remove(this, &FireGame::OnSceneLoaded); }

}  // namespace quabon
