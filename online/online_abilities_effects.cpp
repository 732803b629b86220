/*
 * Carries out the three match abilities on the board's own list of hidden cells. A button press
 * reaches the handler, which returns unless the object carries the matching tag. Meteor and
 * rockets pick a random hidden cell and claim it through Reserve while the projectile is still on
 * its way, so the next pick cannot choose it again. The solar ray only lifts the cells here and is
 * marked as spent separately, in UpdateSolar. ResetStatus must run for each new grid, because it
 * refills the uses and clears the flags.
 */
#include "online/online_abilities_effects.h"

#include <algorithm>
#include <cmath>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "crossword/grid_button.h"
#include "crossword/in_game_effects.h"
#include "crossword/letter_spawner.h"
#include "crossword/meteor.h"
#include "crossword/rocket.h"
#include "crossword/rocket_salvo.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "online/online_grid_ui_script.h"
#include "online/online_level_pop_up.h"

namespace quabon {

namespace {

void PlayClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}

void PlayWrong() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects("Wrong");
}

void SetIcon(const engine::Ref<ui::Image>& icon, const ui::Sprite& sprite) {
    if (icon) icon->SetSprite(sprite);
}

void ShowObject(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// When the rocket button has an animator, Launch_Rockets only sets Fade_In and nothing here calls
// Instantiate_Rockets directly, so it has to stay reachable under its registered name. Renaming
// one of these methods changes that name too.
void OnlineAbilitiesEffects::RegisterOperations(engine::OperationTable& table) {
    ENGINE_OPERATION(table, Instantiate_Rockets);
    ENGINE_OPERATION(table, Reset_Rocket_Button);
    ENGINE_OPERATION(table, ResetSolarAnimator);
    ENGINE_OPERATION(table, HideRevealText);
}

void OnlineAbilitiesEffects::Start() {
    if (!Grid_Drawer)
        if (auto go = engine::GameObject::FindWithTag("Container")) Grid_Drawer = go->GetComponent<OnlineGridUIScript>();
    // Listeners are added once; a second set would make one press run its handler twice.
    if (started_) return;
    started_ = true;
    engine::Ref<OnlineAbilitiesEffects> self(this);
    auto wire = [self](const engine::Ref<ui::Button>& button, void (OnlineAbilitiesEffects::*handler)()) {
        if (button)
            button->onClick().AddListener([self, handler] {
                if (self) ((*self).*handler)();
            });
    };
    wire(Hint_Button, &OnlineAbilitiesEffects::Hint);
    wire(Rocket_Button, &OnlineAbilitiesEffects::Launch_Rockets);
    wire(Solar_Ray_Button, &OnlineAbilitiesEffects::Launch_Solar_Ray);
}

std::vector<engine::Ref<Grid_Button>>* OnlineAbilitiesEffects::Visible_Buttons() const {
    // One list with the board's, so a cell claimed here is gone there too.
    return Grid_Drawer ? &Grid_Drawer->Visible_Buttons : nullptr;
}

// Gives this instance its single use back for the new grid. The board calls it on each of its
// abilities before the rows are built. The solar instance matches neither tag below, so its object
// stays as active as it was.
void OnlineAbilitiesEffects::ResetStatus() {
    if (!Grid_Drawer)
        if (auto go = engine::GameObject::FindWithTag("Container")) Grid_Drawer = go->GetComponent<OnlineGridUIScript>();
    Level_Completed = false;
    Pointer_Is_On = false;
    CanNotPress = false;
    ShowObject(rocketHintCount, true);
    ShowObject(pointerCount, true);
    auto gm = GameManagerScript::Instance;
    // Without a game manager the match counts as not blue, so the rockets are offered.
    const bool blue = gm && gm->onlineLevelType == "blue";
    if (blue) {
        if (CompareTag(kRocketTag)) gameObject()->SetActive(false);
        else if (CompareTag(kHintTag)) gameObject()->SetActive(true);
        pointer = 1;
        hint = 1;
        SetIcon(SolarIcon, AvailableSolar);
        SetIcon(HintIcon, AvailableHint);
    } else {
        if (CompareTag(kHintTag)) gameObject()->SetActive(false);
        else if (CompareTag(kRocketTag)) gameObject()->SetActive(true);
        pointer = 1;
        rocket = 1;
        SetIcon(SolarIcon, AvailableSolar);
        SetIcon(RocketIcon, AvailableRocket);
    }
}

// Claims a cell for a projectile that has not landed yet. The tag comes first because
// RefreshTheWordsStatus counts a word once all its cells are "Full". The erase also drops null
// entries, so an empty list really means that no cell is left to claim.
void OnlineAbilitiesEffects::Reserve(Grid_Button* cell) {
    auto* hidden = Visible_Buttons();
    if (!cell || !hidden) return;
    cell->gameObject()->SetTag("Full");
    std::erase_if(*hidden, [&](const auto& c) { return !c || c.get() == cell; });
    if (Grid_Drawer) Grid_Drawer->RefreshTheWordsStatus();
    if (!hidden->empty()) return;
    // The match ends as the last cell is claimed, before the projectile lands, through the board's
    // one guarded end.
    Level_Completed = true;
    if (Grid_Drawer) Grid_Drawer->CheckGrid();
}

void OnlineAbilitiesEffects::Hint() {
    if (!CompareTag(kHintTag) || CanNotPress) return;
    CanNotPress = true;
    meteorSize = Grid_Drawer ? Grid_Drawer->GetCurrentLevelCellSize() : 0;
    // The scale follows the cell size of the current level, so the meteor fits small and large
    // grids alike.
    ratio = In_Game_Effects::MeteorRatio(meteorSize);
    auto* hidden = Visible_Buttons();
    if (!hidden || hidden->empty() || !Meteor_Prefab) return;
    if (MeteorParent) MeteorParent->gameObject()->SetActive(true);
    PlayClick();
    const engine::Vector3 at = Meteor_Spawn_Point ? Meteor_Spawn_Point->position() : transform()->position();
    auto meteor = engine::Instantiate(Meteor_Prefab, at, 0, MeteorParent ? MeteorParent.get() : transform());
    meteor->transform()->SetLocalScale({ratio, ratio, ratio});
    Set_Meteor_Random_Target(*meteor);
}

void OnlineAbilitiesEffects::Set_Meteor_Random_Target(engine::GameObject& meteor) {
    auto* hidden = Visible_Buttons();
    if (!hidden || hidden->empty()) return;
    const int i = engine::Random::Range(0, static_cast<int>(hidden->size()));
    // A copy of the Ref, not a reference into the list: Reserve erases this very element below.
    // The index is not checked again, so the list must not be empty here.
    engine::Ref<Grid_Button> cell = (*hidden)[static_cast<std::size_t>(i)];
    if (auto m = meteor.GetComponent<Meteor>(); m && cell) {
        m->Target = cell->transform()->position();
        m->Target_Button = cell;
        m->Move(true, Letter_Spawner::Instance.get());
        if (auto a = meteor.GetComponent<engine::Animator>()) a->SetBool("Collision", true);
        In_Game_Effects::TurnToward(meteor.transform(), cell->transform()->position());
    }
    // Comes last because it may end the match; by now the meteor has its target and is moving.
    Reserve(cell.get());
}

// Updates only the display and the count. The guard against a second press is CanNotPress, which
// Hint sets itself.
void OnlineAbilitiesEffects::SpendHint() {
    SetIcon(HintIcon, UnAvailableHint);
    hint = 0;
    ShowObject(rocketHintCount, false);
    if (MeteorParent) MeteorParent->gameObject()->SetActive(false);
}

void OnlineAbilitiesEffects::Launch_Rockets() {
    if (!CompareTag(kRocketTag)) return;
    if (rocket == 0) return PlayWrong();
    // One salvo per use: the button's animation takes the count when it ends.
    rocket = 0;
    PlayClick();
    Rocket_Button_Animator = GetComponent<engine::Animator>();
    if (Rocket_Button_Animator) Rocket_Button_Animator->SetBool("Fade_In", true);
    else Instantiate_Rockets();
}

// The salvo is sized by the number of hidden cells at this moment. Targets are chosen one rocket
// at a time through the callback, each choice claiming its cell, so two rockets of a salvo do not
// share one.
void OnlineAbilitiesEffects::Instantiate_Rockets() {
    auto* hidden = Visible_Buttons();
    const engine::Vector3 at = Rocket_Launch_Point ? Rocket_Launch_Point->position() : transform()->position();
    auto rockets = MakeRocketSalvo(Rocket_Prefab, hidden ? hidden->size() : 0, at,
                                   RocketsParent ? RocketsParent.get() : transform());
    StartRoutine(FlyRocketSalvo(
        std::move(rockets), [this](engine::GameObject& rocket) { Set_Rocket_Target(rocket); },
        [this] {
            if (Rocket_Button_Animator) Rocket_Button_Animator->SetBool("Fade_Out", true);
            else Reset_Rocket_Button();
        }));
}

void OnlineAbilitiesEffects::Set_Rocket_Target(engine::GameObject& r) {
    auto* hidden = Visible_Buttons();
    // Once the cells have run out, a remaining rocket gets no target and claims nothing.
    if (!hidden || hidden->empty()) return;
    const int i = engine::Random::Range(0, static_cast<int>(hidden->size()));
    engine::Ref<Grid_Button> cell = (*hidden)[static_cast<std::size_t>(i)];
    if (auto projectile = r.GetComponent<quabon::Rocket>(); projectile && cell) projectile->Target = cell->transform();
    Reserve(cell.get());
}

// Both animator flags go back to false, so that the next Fade_In is a change from false to true
// again.
void OnlineAbilitiesEffects::Reset_Rocket_Button() {
    if (Rocket_Button_Animator) {
        Rocket_Button_Animator->SetBool("Fade_Out", false);
        Rocket_Button_Animator->SetBool("Fade_In", false);
    }
    rocket = 0;
    ShowObject(rocketHintCount, false);
    SetIcon(RocketIcon, UnAvailableRocket);
}

// A press does not spend the ray: pointer stays 1 until UpdateSolar sets it to 0. After that, a
// press only plays the wrong sound.
void OnlineAbilitiesEffects::Launch_Solar_Ray() {
    if (!CompareTag(kSolarTag)) return;
    if (pointer == 0) return PlayWrong();
    PlayClick();
    Pointer_Is_On = true;
    In_Game_Effects::LiftCellsForRay(Visible_Buttons(), PopupLayer.get(), SolarRayTextReveal.get(), this);
    if (Solar_Ray_Animator) Solar_Ray_Animator->SetBool("Fade_In", true);
}

void OnlineAbilitiesEffects::UpdateSolar() {
    pointer = 0;
    ShowObject(pointerCount, false);
    SetIcon(SolarIcon, UnAvailableSolar);
    CanNotPress = false;
}

// Clears both directions of the fade, whichever was last set, so the ray can fade in again later.
void OnlineAbilitiesEffects::ResetSolarAnimator() {
    if (!Solar_Ray_Animator) return;
    Solar_Ray_Animator->SetBool("Fade_In", false);
    Solar_Ray_Animator->SetBool("Fade_Out", false);
}

void OnlineAbilitiesEffects::HideRevealText() { ShowObject(SolarRayTextReveal, false); }

}  // namespace quabon
