/*
 * Ties each scene's name and build index to the function that fills it; the names and numbers must
 * match the list in the header.
 */
#include "app/scenes/game_scenes.h"

#include "engine/scene_manager.h"

namespace quabon {

void RegisterGameScenes() {
    engine::SceneManager::Register(kFirstSceneName, 0, BuildFirstScene);
    engine::SceneManager::Register("LoadingScene", 1, BuildLoadingScene);
    engine::SceneManager::Register("MainScene", 2, BuildMainScene);
    engine::SceneManager::Register("InGame", 3, BuildInGameScene);
    engine::SceneManager::Register("Online", 4, BuildOnlineScene);
}

}  // namespace quabon
