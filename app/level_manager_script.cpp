/*
 * Hands a level, looked up by ID or given whole, to the board of the current scene. Each load
 * finds the board's object anew, takes the grid component from it and plays the level there. A
 * missing board, grid or level ends the load with nothing played; of these, only the board is
 * logged here.
 */
#include "app/level_manager_script.h"

#include "career/career_levels_manager.h"
#include "crossword/custom_gird.h"
#include "crossword/grid_ui_script.h"
#include "online/online_grid_ui_script.h"
#include "daily/daily_challenge_manager.h"
#include "engine/log.h"
#include "engine/first_instance.h"

namespace quabon {

void LevelManagerScript::Awake() {
    engine::ClaimFirstInstance(Instance, this);
}

bool LevelManagerScript::FindContainer() {
    auto canvas = engine::GameObject::Find("GridCanvas");
    // Picked by its place under the canvas, so reordering the children there would break all four
    // loads.
    engine::Transform* child = canvas ? canvas->transform()->GetChild(1) : nullptr;
    Container = child ? child->gameObject() : nullptr;
    if (!Container) engine::Log::error("LevelManagerScript: no board under \"GridCanvas\"");
    return static_cast<bool>(Container);
}

void LevelManagerScript::LoadCareerLevel(int ID) {
    if (!FindContainer()) return;
    Grid = Container->GetComponent<GridUIScript>();
    if (!Grid || !CareerLevelsManager::Instance) return;
    // An ID without a level gives null: `Grid` is set by then, but nothing is played.
    if (const auto* level = CareerLevelsManager::Instance->GetCareerLevelByID(ID)) Grid->PlayCareerLevel(*level);
}

void LevelManagerScript::LoadDailyChallengeLevel(int ID) {
    if (!FindContainer()) return;
    Grid = Container->GetComponent<GridUIScript>();
    if (!Grid || !DailyChallengeManager::Instance) return;
    if (const auto* level = DailyChallengeManager::Instance->GetDailyChallengeLevelByID(ID)) Grid->PlayDailyChallengeLevel(*level);
}

void LevelManagerScript::LoadCustomLevel(const CustomGird& grid) {
    if (!FindContainer()) return;
    Grid = Container->GetComponent<GridUIScript>();
    if (Grid) Grid->PlayCustomLevel(grid);
}

void LevelManagerScript::LoadOnlineLevel(int length, int width, const std::string& chars, const std::string& words) {
    if (!FindContainer()) return;
    // Online boards use another component type, so `Grid` keeps whatever it held before.
    OnlineGrid = Container->GetComponent<OnlineGridUIScript>();
    if (OnlineGrid) OnlineGrid->PlayOnlineLevel(length, width, chars, words);
}

}  // namespace quabon
