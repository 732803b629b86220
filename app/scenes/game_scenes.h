#pragma once

namespace quabon {

// The game's scenes by name and build index: 0 the first scene, 1 "LoadingScene", 2 "MainScene",
// 3 "InGame", 4 "Online".
inline constexpr const char* kFirstSceneName = "FirstScene";

void RegisterGameScenes();

// Each scene's builder; they fill the scene being loaded.
void BuildFirstScene();
void BuildLoadingScene();
void BuildMainScene();
void BuildInGameScene();
void BuildOnlineScene();

}  // namespace quabon
