#include "app/level_manager_script.h"
#include "app/scenes/game_scenes.h"
#include "app/scenes/scene_parts.h"
#include "crossword/board_builder.h"
#include "crossword/stand_ins/online_grid_ui_script.h"
#include "engine/ui/image.h"
#include "lookup/dictionary_translation_pop_ui.h"
#include "lookup/look_up_builder.h"

namespace quabon {

namespace {

void AddLevelManager() { engine::GameObject::Create("LevelManager")->AddComponent<LevelManagerScript>(); }

}  // namespace

// "InGame": the board with its wheel and screens ("GridCanvas", the board its child 1).
void BuildInGameScene() {
    auto board = BuildInGameBoard();
    if (board.lookUp && board.canvas) CompleteLookUpPopup(*board.lookUp, board.canvas->transform());
    AddLevelManager();
}

// "Online": until the match screen arrives, "GridCanvas" with the match board as its child 1.
void BuildOnlineScene() {
    auto canvas = MakeCanvasObject("GridCanvas", 0);
    MakeStretchedChild(*canvas, "Background")->AddComponent<ui::Image>()->SetSprite("OnlineBackground");
    MakeStretchedChild(*canvas, "Grid")->AddComponent<OnlineGridUIScript>();
    AddLevelManager();
}

}  // namespace quabon
