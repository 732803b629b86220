#include "app/level_manager_script.h"
#include "app/localization_in_game.h"
#include "app/scenes/game_scenes.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/in_game_screen.h"
#include "engine/ui/image.h"
#include "lookup/dictionary_translation_pop_ui.h"
#include "lookup/look_up_builder.h"
#include "online/match_builder.h"
#include "online/online_level_pop_up.h"
#include "online/photon_lobby.h"
#include "rewards/xp_bar.h"
#include "social/rate_prompt_builder.h"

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
    auto texts = engine::GameObject::Create("LocalizationInOnline")->AddComponent<LocalizationInOnline>();
    if (s.popup && s.popup->XP) {
        texts->XPTxt = s.popup->XP->xpTxtInTop;
        if (s.canvas)
            s.popup->XP->RateUs = engine::Ref<engine::GameObject>(BuildAdaptiveRatePrompt(s.canvas->transform())->gameObject());
    }
    // The match scene's own lobby, for the screens that leave the room from here.
    engine::GameObject::Create("PhotonLobby")->AddComponent<PhotonLobby>();
    AddLevelManager();
}

}  // namespace quabon
