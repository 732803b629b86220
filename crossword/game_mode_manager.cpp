#include "crossword/game_mode_manager.h"

#include "app/game_manager_script.h"

namespace quabon {

void Game_Mode_Manager::Start() {
    auto gm = GameManagerScript::Instance;
    const bool custom = gm && gm->Mode() == GameMode::CustomBuilt;
    if (!custom) return;
    if (CoinsTopBar) CoinsTopBar->SetActive(false);
    if (XpBar) XpBar->SetActive(false);
    if (TimerTopBar) TimerTopBar->SetActive(true);
}

}  // namespace quabon
