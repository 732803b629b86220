#include "crossword/game_mode_manager.h"

#include <algorithm>

#include "app/game_manager_script.h"
#include "crossword/alien.h"
#include "crossword/grid_button.h"
#include "crossword/grid_ui_script.h"
#include "crossword/in_game_effects.h"
#include "crossword/tutorial_script.h"

namespace quabon {

void Game_Mode_Manager::RegisterOperations(engine::OperationTable& table) { ENGINE_OPERATION(table, Set_List); }

void Game_Mode_Manager::Awake() {
    Unsubscribe();
    Alien::OnGenerateAlien.Add(this, &Game_Mode_Manager::Instantiate_Set_Ailen_Target);
    In_Game_Effects::OnGenerateFirstAlien.Add(this, &Game_Mode_Manager::Instantiate_Set_Ailen_Target);
    auto gm = GameManagerScript::Instance;
    aliensCount = gm ? gm->CollectedAliensInThisLevel : 0;
    if (AliensCountText) AliensCountText->SetText(std::to_string(aliensCount));
    if (!Grid_Drawer)
        if (auto go = engine::GameObject::FindWithTag("Container")) Grid_Drawer = go->GetComponent<GridUIScript>();
    auto show = [](const engine::Ref<engine::GameObject>& bar, bool on) {
        if (bar) bar->SetActive(on);
    };
    switch (gm ? gm->Mode() : GameMode::Career) {
        case GameMode::Career:
            show(Alien_Count_Bar, false);
            show(Xp_Bar, true);
            break;
        case GameMode::DailyChallenge:
            show(Alien_Count_Bar, true);
            show(Xp_Bar, false);
            break;
        case GameMode::CustomBuilt:
            show(Alien_Count_Bar, false);
            show(CoinsTopBar, false);
            show(TimerTopBar, true);
            show(Xp_Bar, false);
            break;
        case GameMode::Online: break;
    }
    Invoke("Set_List", 2);
}

void Game_Mode_Manager::Unsubscribe() {
    Alien::OnGenerateAlien.Remove(this, &Game_Mode_Manager::Instantiate_Set_Ailen_Target);
    In_Game_Effects::OnGenerateFirstAlien.Remove(this, &Game_Mode_Manager::Instantiate_Set_Ailen_Target);
}

void Game_Mode_Manager::OnDisable() { Unsubscribe(); }
void Game_Mode_Manager::OnDestroy() { Unsubscribe(); }

void Game_Mode_Manager::PlayDailyAfterCareer() {
    if (Alien_Count_Bar) Alien_Count_Bar->SetActive(true);
    if (Xp_Bar) Xp_Bar->SetActive(false);
    if (auto gm = GameManagerScript::Instance) gm->SetMode(GameMode::DailyChallenge);
    Invoke("Set_List", 2);
}

void Game_Mode_Manager::Set_List() {
    Visible_Button = Grid_Drawer ? Grid_Drawer->Visible_Buttons : decltype(Visible_Button){};
    auto gm = GameManagerScript::Instance;
    if (!gm || gm->Mode() != GameMode::DailyChallenge) return;
    // A shower under way has spent its charge and may have revealed cells already: it asks for the
    // first alien itself when it ends, so that one is not placed here as well.
    const bool shower = Grid_Drawer && Grid_Drawer->Meteor_Shower && Grid_Drawer->Meteor_Shower->showerRunning();
    if (!shower && (gm->beesCount <= 0 || gm->IsLevelHasProgress() ||
                    (gm->DailyChallengeLevelID == 1 && gm->CurrentMilestoneIndex == 1)))
        Instantiate_Set_Ailen_Target(false);
    // The board came up blocked for the first milestone's gather step; when no alien started that
    // step, nothing else would ever lift the blocker.
    const bool gathering = Tutorial && Tutorial->step == "CanYouGatherDailyChallenge";
    if (!gathering && gm->CurrentMilestoneIndex == 1 && !In_Game_Effects::Level_Completed && Grid_Drawer &&
        Grid_Drawer->PreventDealing)
        Grid_Drawer->PreventDealing->SetActive(false);
}

void Game_Mode_Manager::UpdateAliensCount() {
    aliensCount += 1;
    auto gm = GameManagerScript::Instance;
    if (gm) {
        gm->CollectedAliensInThisLevel += 1;
        gm->SaveDataLocally();
    }
    if (AliensCountText) AliensCountText->SetText(std::to_string(aliensCount));
}

void Game_Mode_Manager::Instantiate_Set_Ailen_Target(bool status) {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    if (status) {
        UpdateAliensCount();
        if (gm->CurrentMilestoneIndex == 1 && gm->CollectedAliensInThisLevel == 1) {
            if (Tutorial) {
                Tutorial->gameObject()->SetActive(true);
                Tutorial->TryCollectDailyChallenge();
            }
        } else if (gm->CurrentMilestoneIndex == 1 && aliensCount > 9) {
            return;  // at most ten aliens a level on the first milestone
        }
    }
    // One alien at a time: a request for a first alien while one is on the grid (or on its way to
    // the counter, which places the next) adds none.
    if (!status && alien_on_grid_) return;
    if (Visible_Button.empty()) return;
    std::erase_if(Visible_Button, [](const auto& c) { return !c || c->CompareTag("Full"); });
    if (Visible_Button.empty()) return;
    const int i = engine::Random::Range(0, static_cast<int>(Visible_Button.size()));
    index = i;
    engine::Ref<Grid_Button> cell = Visible_Button[static_cast<std::size_t>(i)];
    if (Alien_Spwan_Point) {
        auto p = Alien_Spwan_Point->position();
        Alien_Spwan_Point->SetPosition({cell->transform()->position().x, p.y, p.z});
    }
    if (AlienOb) {
        const engine::Vector3 at = Alien_Spwan_Point ? Alien_Spwan_Point->position() : cell->transform()->position();
        // Made on the play canvas rather than at the scene root: this toolkit draws only what a
        // canvas holds, and a root canvas would stretch the alien over the whole screen.
        engine::Transform* holder = Alien_Spwan_Point ? Alien_Spwan_Point->parent() : nullptr;
        auto made = engine::Instantiate(AlienOb, at, 0, holder);
        if (auto alien = made->GetComponent<Alien>()) {
            alien_on_grid_ = alien;
            alien->Target = cell->transform();
            alien->Alien_Count_Bar = Alien_Count_Bar;
            alien->Move();
        }
    }
    if (gm->CurrentMilestoneIndex == 1 && gm->CollectedAliensInThisLevel == 0 && Tutorial) {
        Tutorial->gameObject()->SetActive(true);
        Tutorial->CanYouGatherDailyChallenge();
    }
    if (Grid_Drawer) Grid_Drawer->AlienWords = cell->Included_Words;
    Visible_Button.erase(Visible_Button.begin() + i);
}

}  // namespace quabon
