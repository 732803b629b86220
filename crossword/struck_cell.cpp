#include "crossword/struck_cell.h"

#include "app/game_manager_script.h"
#include "crossword/grid_button.h"
#include "crossword/grid_ui_script.h"
#include "crossword/in_game_effects.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"

namespace quabon {

namespace {

const engine::Color kStruckLetter = engine::Color::FromBytes(171, 80, 0);

GridUIScript* Board() {
    auto container = engine::GameObject::FindWithTag("Container");
    return container ? container->GetComponent<GridUIScript>().get() : nullptr;
}

}  // namespace

void RevealStruckCell(Grid_Button& cell, const ui::Sprite& collision_sprite) {
    auto gm = GameManagerScript::Instance;
    if (cell.txt) cell.txt->SetFontSize(gm ? gm->CurrentFontSize : cell.txt->fontSize());
    if (gm && gm->Mode() == GameMode::Online && gm->IsOpponent) {
        cell.SetButtonStateByPlayer();
        if (PhotonRoom::Instance) PhotonRoom::Instance->SendTileCode(cell.GetCellCode());
    } else {
        if (cell.txt) cell.txt->SetColor(kStruckLetter);
        if (cell.Cell) cell.Cell->SetSprite(collision_sprite);
    }
    cell.Beam_Alien();
    cell.CollectTheCoin();
}

void SaveStruckCell(Grid_Button& cell, In_Game_Effects* launcher) {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    GridUIScript* board = Board();
    // After the level's end its progress is cleared for good; a projectile landing later must not
    // write a cell into it, or the next start would restore it onto the level (or the next one).
    const bool level_open = board && !board->levelCompleted();
    if (launcher) launcher->SettleCharge();
    if (!level_open) return;
    engine::Transform* row = cell.transform()->parent();
    if (row && cell.txt) gm->SaveSolvedSquares(row->gameObject()->name(), cell.gameObject()->name(), cell.txt->text());
    gm->SaveDataLocally();
}

void BounceStruckCell(Grid_Button& cell, float up_seconds, void (*done)()) {
    auto sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::Scale(cell.transform(), 1.2f, up_seconds));
    sequence.Append(engine::Tweens::Scale(cell.transform(), 1.0f, 0.1f));
    engine::Ref<Grid_Button> ref(&cell);
    auto fired = std::make_shared<bool>(false);
    // The finish event clears the board's busy state, so it is raised however the bounce ends.
    sequence.SetTarget(&cell).OnKill([ref, done, fired] {
        if (*fired) return;
        *fired = true;
        if (ref) ref->transform()->SetLocalScale({1, 1, 1});
        if (done) done();
    });
}

}  // namespace quabon
