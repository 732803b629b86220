/*
 * Drops a ray from above the screen onto the aimed cell and reveals it. Go_To_The_Target claims
 * the cell and starts the flight; on arrival Start_Explosion_Animation updates the ability's
 * button script and calls Show_Letters, which reveals the cell, refreshes the words, closes the
 * aiming layer and ends the level if no hidden cell is left. HideThePopupLayer also serves as the
 * way to cancel an aim. The career board and the online match share this code, with InMatch
 * choosing the grid and flags at each step, while struck_ and in_flight_ carry the state from
 * launch to impact.
 */
#include "crossword/solar_ray.h"

#include <algorithm>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "crossword/grid_button.h"
#include "crossword/grid_ui_script.h"
#include "crossword/in_game_effects.h"
#include "crossword/struck_cell.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "online/online_abilities_effects.h"
#include "online/online_grid_ui_script.h"

namespace quabon {

namespace {

void RaiseSolarFinish() {
    if (Solar_Ray::OnSolarFinish.HasHandlers()) Solar_Ray::OnSolarFinish.Raise();
}

bool InMatch() {
    auto gm = GameManagerScript::Instance;
    return gm && gm->Mode() == GameMode::Online;
}

// Accepts null because the hidden-cell lists can hold references to destroyed cells.
void StopLifting(Grid_Button* cell) {
    if (!cell) return;
    if (auto canvas = cell->GetComponent<ui::Canvas>()) canvas->SetOverrideSorting(false);
}

}  // namespace

void Solar_Ray::RegisterOperations(engine::OperationTable& table) {
    ENGINE_OPERATION(table, Return_The_Child);
    ENGINE_OPERATION(table, HideThePopupLayer);
}

void Solar_Ray::Awake() {
    if (auto go = engine::GameObject::FindWithTag("Container")) {
        if (!Grid_Drawer) Grid_Drawer = go->GetComponent<GridUIScript>();
        if (!OnlineGrid) OnlineGrid = go->GetComponent<OnlineGridUIScript>();
    }
    auto p = transform()->position();
    // Waits 200 above the screen height, so the flight starts out of view.
    transform()->SetPosition({p.x, screenHeight + 200, p.z});
    if (popupLayer && !popupBtn) popupBtn = popupLayer->GetComponent<ui::Button>();
    if (popupBtn) {
        engine::Ref<Solar_Ray> self(this);
        popupBtn->onClick().AddListener([self] {
            // A tap on the dim layer cancels the aim, never a ray already on its way.
            if (self && !self->in_flight_) self->HideThePopupLayer();
        });
    }
}

// Points at the grid's own list, so erasing from it changes the board. Null means that the grid
// for this mode was not found.
std::vector<engine::Ref<Grid_Button>>* Solar_Ray::HiddenCells() const {
    if (InMatch()) return OnlineGrid ? &OnlineGrid->Visible_Buttons : nullptr;
    return Grid_Drawer ? &Grid_Drawer->Visible_Buttons : nullptr;
}

void Solar_Ray::Go_To_The_Target() {
    if (!Target || !Target_Button) return;
    struck_ = Target_Button->GetComponent<Grid_Button>();
    in_flight_ = true;
    if (struck_) {
        // Claimed at launch, not at impact: tagged Full and off the hidden list, the cell cannot
        // be picked from that list again during the flight.
        struck_->gameObject()->SetTag("Full");
        if (auto* hidden = HiddenCells())
            std::erase_if(*hidden, [&](const auto& c) { return !c || c.get() == struck_.get(); });
    }
    const engine::Vector3 cell = Target->position();
    const engine::Vector3 me = transform()->position();
    // Only x changes, which puts the ray straight above the cell for a vertical drop; the next
    // line makes it as wide as the cell.
    transform()->SetPosition({cell.x, me.y, me.z});
    transform()->SetSizeDelta({Target->rect().width, transform()->sizeDelta().y});
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayAbilities("Solar");
    const float rise = Target->rect().height / 10;
    engine::Ref<Solar_Ray> self(this);
    auto sequence = engine::Tweens::Sequence();
    sequence.Append(engine::Tweens::Move(transform(), {cell.x, cell.y, me.z}, kFlightSeconds));
    sequence.AppendCallback([self] {
        if (self) self->Start_Explosion_Animation();
    });
    // A cell 200 high gives a rise of 20, spread over the second in which the explosion plays;
    // then the ray leaves and the explosion is switched off.
    sequence.Append(engine::Tweens::Move(transform(), {cell.x, cell.y + rise, me.z}, 1.0f));
    sequence.AppendCallback([self] {
        if (!self) return;
        self->Hide_Solar_Ray();
        if (self->Explosion_Anim) self->Explosion_Anim->SetBool("Explosion", false);
    });
    sequence.SetTarget(this);
}

void Solar_Ray::Start_Explosion_Animation() {
    if (InMatch()) {
        if (OnlineSolarRayButtonScript) OnlineSolarRayButtonScript->UpdateSolar();
    } else if (SolarRayButtonScript) {
        SolarRayButtonScript->UpdateSolar();
    }
    if (Explosion_Anim) Explosion_Anim->SetBool("Explosion", true);
    Show_Letters();
}

void Solar_Ray::Show_Letters() {
    in_flight_ = false;
    engine::Ref<Grid_Button> cell = struck_;
    // Cleared before the work begins, so a repeated call finds no cell and merely closes the
    // layer.
    struck_ = nullptr;
    if (!cell) {
        HideThePopupLayer();
        return;
    }
    RevealStruckCell(*cell, Collision_Sprite);
    AnimateButton(*cell);
    cell->gameObject()->SetTag("Full");
    const bool match = InMatch();
    // Match reveals are not written to saved progress; only the single-player board is.
    if (!match) SaveStruckCell(*cell, SolarRayButtonScript.get());
    // ResetTheButtons walks the hidden list, which no longer has this cell, so its raised sorting
    // must be dropped here.
    StopLifting(cell.get());
    // Dead references are erased too, so the emptiness test below counts live cells only.
    if (auto* hidden = HiddenCells()) std::erase_if(*hidden, [&](const auto& c) { return !c || c == cell; });
    if (match && OnlineGrid) OnlineGrid->RefreshTheWordsStatus();
    else if (!match && Grid_Drawer) Grid_Drawer->RefreshTheWordsStatus();
    HideThePopupLayer();
    auto* hidden = HiddenCells();
    // Without a list nothing is known about the board, so the level is not ended.
    if (!hidden || !hidden->empty()) return;
    if (match) {
        OnlineAbilitiesEffects::Level_Completed = true;
        if (OnlineGrid) OnlineGrid->CheckGrid();  // the match's one guarded end
    } else if (Grid_Drawer) {
        Grid_Drawer->CompleteLevel();
    }
}

void Solar_Ray::Hide_Solar_Ray() {
    auto p = transform()->position();
    engine::Tweens::MoveY(transform(), screenHeight + 1000, 1.0f).SetTarget(this);
    (void)p;
}

void Solar_Ray::HideThePopupLayer() {
    if (InMatch()) OnlineAbilitiesEffects::Pointer_Is_On = false;
    else In_Game_Effects::Pointer_Is_On = false;
    // Each call makes earlier fades stale. If a cancel starts fade 1 and another call starts fade
    // 2, the end of fade 1 sees 1 against 2 and does nothing, so the finish event and the reset
    // come from the latest call.
    const int generation = ++hide_generation_;
    engine::Ref<Solar_Ray> self(this);
    auto finish = [self, generation] {
        if (!self || generation != self->hide_generation_) return;
        RaiseSolarFinish();
        self->ResetTheButtons();
    };
    if (!popupLayer) {
        finish();
        return;
    }
    // Keeps one fade from finishing twice, while the generation number tells separate fades apart.
    auto done = std::make_shared<bool>(false);
    ui::UITweens::Fade(popupLayer.get(), 0, 0.5f).SetTarget(this).OnKill([finish, done] {
        if (*done) return;
        *done = true;
        finish();
    });
}

void Solar_Ray::ResetTheButtons() {
    if (popupLayer) popupLayer->gameObject()->SetActive(false);
    if (RevealText) RevealText->SetActive(false);
    // Cells still hidden were raised above the dim layer for aiming, so they return to normal
    // sorting.
    if (auto* hidden = HiddenCells())
        for (auto& cell : *hidden) StopLifting(cell.get());
    if (SolarRayButton) SolarRayButton->SetBool("Fade_Out", true);
}

void Solar_Ray::Return_The_Child() {
    if (Explosion_Anim) Explosion_Anim->SetBool("Explosion", false);
}

// Passes on the same raise that HideThePopupLayer uses, so handlers of OnSolarFinish should bear
// more than one call for a single ray.
void Solar_Ray::AnimateButton(Grid_Button& cell) { BounceStruckCell(cell, 1.0f, &RaiseSolarFinish); }

}  // namespace quabon
