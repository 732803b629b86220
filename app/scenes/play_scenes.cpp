#include "app/level_manager_script.h"
#include "app/scenes/game_scenes.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/in_game_screen.h"
#include "engine/ui/image.h"
#include "lookup/dictionary_translation_pop_ui.h"
#include "lookup/look_up_builder.h"
#include "online/match_builder.h"
#include "online/photon_lobby.h"

namespace quabon {

namespace {

void AddLevelManager() { engine::GameObject::Create("LevelManager")->AddComponent<LevelManagerScript>(); }

}  // namespace

// "InGame": the board with its wheel, shell and popups ("GridCanvas", the board its child 1).
void BuildInGameScene() {
    auto s = BuildInGameScreen();
    if (s.board.lookUp && s.board.canvas) CompleteLookUpPopup(*s.board.lookUp, s.board.canvas->transform());
    AddLevelManager();
}

// "Online": the match board and screen ("GridCanvas", the board its child 1).
void BuildOnlineScene() {
    auto s = BuildMatchScreen();
    if (s.lookUp && s.canvas) CompleteLookUpPopup(*s.lookUp, s.canvas->transform());
    // The match scene's own lobby, for the screens that leave the room from here.
    engine::GameObject::Create("PhotonLobby")->AddComponent<PhotonLobby>();
    AddLevelManager();
}

}  // namespace quabon
