// The abilities: their entry check, charge, targets and counters.
#include "crossword/in_game_effects.h"

#include <algorithm>
#include <cmath>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "crossword/grid_button.h"
#include "crossword/grid_layout.h"
#include "crossword/grid_ui_script.h"
#include "crossword/letter_spawner.h"
#include "crossword/meteor.h"
#include "crossword/rocket.h"
#include "crossword/rocket_salvo.h"
#include "crossword/tutorial_script.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

namespace {

// A missing audio manager makes the sound silent rather than an error, so the abilities also run
// where no audio object exists.
void PlayWrong() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayInGameEffects("Wrong");
}

void PlayClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}

// Shows either the owned count or the price, never both, and swaps the background to match. With 2
// owned the label reads "2" and the price is hidden. With 0 or a negative count the price appears
// with a "$" behind it and the sprite becomes not_available. Each of the three references may be
// unset.
void ShowCounter(const engine::Ref<ui::Text>& count, const engine::Ref<ui::Text>& price, const engine::Ref<ui::Image>& bg,
                 int owned, int cost, const ui::Sprite& available, const ui::Sprite& not_available) {
    const bool have = owned > 0;
    if (count) {
        count->gameObject()->SetActive(have);
        if (have) count->SetText(std::to_string(owned));
    }
    if (price) {
        price->gameObject()->SetActive(!have);
        if (!have) price->SetText(std::to_string(cost) + "$");
    }
    if (bg) bg->SetSprite(have ? available : not_available);
}

}  // namespace

void In_Game_Effects::RegisterOperations(engine::OperationTable& table) {
    ENGINE_OPERATION(table, Instantiate_Rockets);
    ENGINE_OPERATION(table, Reset_Rocket_Button);
    ENGINE_OPERATION(table, ResetSolarAnimator);
    ENGINE_OPERATION(table, HideRevealText);
    ENGINE_OPERATION(table, Show_Highlight_And_Icon);
    ENGINE_OPERATION(table, Change_Meteor_Shower_Count);
    ENGINE_OPERATION(table, Icon_Animation);
    ENGINE_OPERATION(table, Instantiate_Meteors);
    ENGINE_OPERATION(table, Close_Background);
}

void In_Game_Effects::Awake() {
    // Both flags are static, so they outlive a scene and would carry the previous board's state
    // into this one if they were not cleared here.
    Level_Completed = false;
    Pointer_Is_On = false;
    // The lookup by tag is only a fallback for an instance whose drawer was not assigned
    // beforehand.
    if (!Grid_Drawer)
        if (auto go = engine::GameObject::FindWithTag("Container")) Grid_Drawer = go->GetComponent<GridUIScript>();
    engine::Ref<In_Game_Effects> self(this);
    // An unset button is skipped, and the listener tests its reference before calling through the
    // member pointer, so a press does nothing once that reference is empty.
    auto wire = [self](const engine::Ref<ui::Button>& button, void (In_Game_Effects::*handler)()) {
        if (button)
            button->onClick().AddListener([self, handler] {
                if (self) ((*self).*handler)();
            });
    };
    wire(Hint_Button, &In_Game_Effects::Hint);
    wire(Rocket_Button, &In_Game_Effects::Launch_Rockets);
    wire(Solar_Ray_Button, &In_Game_Effects::Launch_Solar_Ray);
}

// Hands out the drawer's own list, not a copy, so what ReserveAndCheck erases is gone for the
// board and for the next random pick too. The result is null without a drawer.
std::vector<engine::Ref<Grid_Button>>* In_Game_Effects::HiddenCells() const {
    return Grid_Drawer ? &Grid_Drawer->Visible_Buttons : nullptr;
}

// The common gate of the three launches. The tag is compared first, so the instances that serve
// another ability drop out before anything is charged or locked. CanNotDeal and shufflable then
// refuse a press while the board is busy; a missing spawner does not block.
bool In_Game_Effects::EntryCheck(const char* tag) const {
    if (!CompareTag(tag) || !Grid_Drawer || Grid_Drawer->CanNotDeal) return false;
    return !Letter_Spawner::Instance || Letter_Spawner::Instance->shufflable;
}

// The lower bounds are exclusive and the upper ones inclusive: 281 gives 1.5, 282 gives 2, and 508
// still gives 2. Sizes up to 175, and those above 508, give 1.
float In_Game_Effects::MeteorRatio(float s) {
    if (s > 281 && s <= 508) return 2;
    if (s > 175 && s <= 281) return 1.5f;
    return 1;
}

// Works in the x-y plane only. The added 90 degrees fit artwork that points down when unrotated: a
// target straight below gives atan2 = -90, so the rotation is 0, and a target to the right gives 0
// + 90 = 90. When both points coincide there is no direction and the rotation stays as it was.
void In_Game_Effects::TurnToward(engine::Transform* projectile, engine::Vector3 at) {
    const engine::Vector3 from = projectile->position();
    const float dx = at.x - from.x, dy = at.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) return;
    projectile->SetRotationZ(std::atan2(dy / length, dx / length) * 180.f / 3.14159265f + 90.f);
}

// Uses the ratio field as it stands, so the caller must work it out first, as Hint does. The
// meteor becomes a child of this object, and this object's own position stands in for an unset
// spawn point.
engine::Ref<engine::GameObject> In_Game_Effects::MakeMeteor() {
    if (!Meteor_Prefab) return nullptr;
    const engine::Vector3 at = Meteor_Spawn_Point ? Meteor_Spawn_Point->position() : transform()->position();
    auto meteor = engine::Instantiate(Meteor_Prefab, at, 0, transform());
    meteor->transform()->SetLocalScale({ratio, ratio, ratio});
    return meteor;
}

void In_Game_Effects::Hint() {
    if (!EntryCheck(kHintTag)) return;
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    meteorSize = Grid_Drawer->size;
    ratio = MeteorRatio(meteorSize);
    auto* hidden = HiddenCells();
    // This test comes before the charge, so a board with no hidden cell left costs neither a hint
    // nor coins.
    if (!hidden || hidden->empty()) return;
    // A negative count is no charge: only a positive one is spent.
    if (gm->hintsCount > 0) {
        // An owned hint is spent on the spot, unlike an owned rocket, which waits in
        // pending_rocket_.
        gm->hintsCount -= 1;
        UpdateTexts();
    } else if (gm->coinsCount < GameManagerScript::hintPrice) {
        PlayWrong();
        ShowNoGems("hint");
        return;
    } else {
        // No coins leave the balance here. They are noted as pending and taken when the animation
        // ends or when SettleCharge runs, whichever comes first.
        DecreaseAnimation(GameManagerScript::hintPrice);
    }
    // From here EntryCheck refuses further launches. Both locks are set only after the price
    // check, so a refused purchase leaves the board playable. This method does not release them.
    Grid_Drawer->CanNotDeal = true;
    if (Letter_Spawner::Instance) Letter_Spawner::Instance->shufflable = false;
    PlayClick();
    auto meteor = MakeMeteor();
    if (gm->Current_Level == 2 && Tutorial) Tutorial->CloseTutorialForHint();
    if (meteor) Set_Meteor_Random_Target(*meteor);
}

// Picks one hidden cell at random, aims the meteor at it and reserves it straight away. With 3
// hidden cells the size passed as the upper bound is exclusive, so the index is 0, 1 or 2.
void In_Game_Effects::Set_Meteor_Random_Target(engine::GameObject& meteor) {
    auto* hidden = HiddenCells();
    if (!hidden || hidden->empty()) return;
    const int i = engine::Random::Range(0, static_cast<int>(hidden->size()));
    engine::Ref<Grid_Button> cell = (*hidden)[static_cast<std::size_t>(i)];
    auto m = meteor.GetComponent<Meteor>();
    if (m && cell) {
        // Target, cell and launcher are filled in before Move, so the meteor has them when it
        // starts.
        m->Target = cell->transform()->position();
        m->Target_Button = cell;
        m->Launcher = this;
        m->Move(true, Letter_Spawner::Instance.get());
        if (auto a = meteor.GetComponent<engine::Animator>()) a->SetBool("Collision", true);
        TurnToward(meteor.transform(), cell->transform()->position());
    }
    // The cell is reserved even when the object carries no Meteor component, so the hint still
    // counts towards finishing the level.
    ReserveAndCheck(cell.get());
}

// Runs when a projectile is aimed, not when it lands. Taking the cell off the list at once keeps
// two projectiles from choosing the same one, and empty references are dropped in the same pass.
// Word states are refreshed before the completion check, so CompleteLevel can start while the
// projectile is still on its way.
void In_Game_Effects::ReserveAndCheck(Grid_Button* cell) {
    auto* hidden = HiddenCells();
    if (!cell || !hidden) return;
    cell->gameObject()->SetTag("Full");
    std::erase_if(*hidden, [&](const auto& c) { return !c || c.get() == cell; });
    Grid_Drawer->RefreshTheWordsStatus();
    if (hidden->empty()) Grid_Drawer->CompleteLevel();
}

void In_Game_Effects::Launch_Rockets() {
    if (!EntryCheck(kRocketTag)) return;
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    if (gm->Current_Level == 4 && Tutorial) Tutorial->HideTutorial();
    // An owned rocket goes before coins. Coins are looked at only when the count is 0 or less, and
    // then one price covers the whole salvo.
    if (gm->rocketsCount <= 0) {
        if (gm->coinsCount < GameManagerScript::rocketPrice) {
            PlayWrong();
            ShowNoGems("rocket");
            return;
        }
        DecreaseAnimation(GameManagerScript::rocketPrice);
    } else {
        pending_rocket_ = true;  // spent when the button's animation ends, or at the first strike
    }
    Grid_Drawer->CanNotDeal = true;
    if (Letter_Spawner::Instance) Letter_Spawner::Instance->shufflable = false;
    PlayClick();
    Rocket_Button_Animator = GetComponent<engine::Animator>();
    // With an animator the salvo is left to the fade and is not started here. Without one there is
    // no fade to wait for, so it starts directly.
    if (Rocket_Button_Animator) Rocket_Button_Animator->SetBool("Fade_In", true);
    else Instantiate_Rockets();
}

// The salvo is sized from the cells hidden at this moment, or 0 without a drawer. It flies as a
// routine that calls back here twice over: to give a rocket its cell, and to return the button to
// rest.
void In_Game_Effects::Instantiate_Rockets() {
    auto* hidden = HiddenCells();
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

// Like the meteor's targeting, but the rocket receives the cell's transform instead of a fixed
// position. Since the cell is reserved here, the next rocket draws from what remains: of 3 cells
// the second rocket chooses among 2.
void In_Game_Effects::Set_Rocket_Target(engine::GameObject& rocket) {
    auto* hidden = HiddenCells();
    if (!hidden || hidden->empty()) return;
    const int i = engine::Random::Range(0, static_cast<int>(hidden->size()));
    engine::Ref<Grid_Button> cell = (*hidden)[static_cast<std::size_t>(i)];
    if (auto r = rocket.GetComponent<Rocket>(); r && cell) {
        r->Target = cell->transform();
        r->Launcher = this;
    }
    ReserveAndCheck(cell.get());
}

// Both flags are lowered so that the next launch can raise Fade_In afresh; the pending rocket is
// then spent through UpdateRocket.
void In_Game_Effects::Reset_Rocket_Button() {
    if (Rocket_Button_Animator) {
        Rocket_Button_Animator->SetBool("Fade_Out", false);
        Rocket_Button_Animator->SetBool("Fade_In", false);
    }
    UpdateRocket();
}

void In_Game_Effects::UpdateRocket() {
    auto gm = GameManagerScript::Instance;
    // Only an owned rocket used by this launch is spent, and only once (a strike may have spent it).
    if (gm && pending_rocket_ && gm->rocketsCount > 0) gm->rocketsCount -= 1;
    pending_rocket_ = false;
    UpdateTexts();
}

// Takes everything still owed in one go and zeroes it. The animation's end and UpdateRocket look
// at the same pending fields, so they find nothing left and the ability is not paid for twice.
void In_Game_Effects::SettleCharge() {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    if (pending_coins_ > 0) {
        gm->coinsCount -= pending_coins_;
        pending_coins_ = 0;
    }
    if (pending_rocket_) {
        if (gm->rocketsCount > 0) gm->rocketsCount -= 1;
        pending_rocket_ = false;
    }
    UpdateTexts();
}

// Checks only that the ray can be paid for; nothing is spent or marked as pending here. The charge
// is made in UpdateSolar, so aiming by itself costs nothing.
void In_Game_Effects::Launch_Solar_Ray() {
    if (!EntryCheck(kSolarTag)) return;
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    if (gm->Current_Level == 3 && Tutorial) Tutorial->HideTutorial();
    if (gm->pointerCount <= 0 && gm->coinsCount < GameManagerScript::pointPrice) {
        PlayWrong();
        ShowNoGems("point");
        return;
    }
    Grid_Drawer->CanNotDeal = true;
    if (Letter_Spawner::Instance) Letter_Spawner::Instance->shufflable = false;
    PlayClick();
    Pointer_Is_On = true;
    ShowTheVisibleButtonsForRays();
    if (Solar_Ray_Animator) Solar_Ray_Animator->SetBool("Fade_In", true);
}

void In_Game_Effects::ShowTheVisibleButtonsForRays() {
    LiftCellsForRay(HiddenCells(), PopupLayer.get(), SolarRayTextReveal.get(), this);
}

// Gives each hidden cell a canvas of its own with sorting order 2. An existing canvas is reused,
// so a repeated launch adds no second one. The layer starts fully transparent and fades to half
// opacity in half a second; the tween is filed under the owner, so stopping the owner's tweens
// stops it too.
void In_Game_Effects::LiftCellsForRay(std::vector<engine::Ref<Grid_Button>>* cells, ui::Image* layer,
                                      engine::GameObject* text, const engine::Object* owner) {
    if (cells)
        for (auto& cell : *cells) {
            if (!cell) continue;
            auto canvas = cell->GetComponent<ui::Canvas>();
            if (!canvas) canvas = cell->gameObject()->AddComponent<ui::Canvas>();
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(2);
        }
    if (text) text->SetActive(true);
    if (layer) {
        layer->gameObject()->SetActive(true);
        layer->SetColor({0, 0, 0, 0});
        ui::UITweens::Fade(layer, 0.5f, 0.5f).SetTarget(owner);
    }
}

// An owned pointer goes first and coins are the second choice. If neither covers the price,
// nothing is charged and only the labels are refreshed.
void In_Game_Effects::UpdateSolar() {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    if (gm->pointerCount > 0) gm->pointerCount -= 1;
    else if (gm->coinsCount >= GameManagerScript::pointPrice) DecreaseAnimation(GameManagerScript::pointPrice);
    UpdateTexts();
}

void In_Game_Effects::ResetSolarAnimator() {
    if (!Solar_Ray_Animator) return;
    Solar_Ray_Animator->SetBool("Fade_In", false);
    Solar_Ray_Animator->SetBool("Fade_Out", false);
}

void In_Game_Effects::HideRevealText() {
    if (SolarRayTextReveal) SolarRayTextReveal->SetActive(false);
}

// Notes the amount as pending, then plays a short countdown on the label. The steps are for show
// and do not depend on Amount: from 200 coins the label reads 200$, then 180$, until UpdateTexts
// writes the real balance.
void In_Game_Effects::DecreaseAnimation(int Amount) {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    const int c = gm->coinsCount;
    pending_coins_ += Amount;
    engine::Ref<In_Game_Effects> self(this);
    auto show = [self](int value) {
        if (self && self->Coins) self->Coins->SetText(std::to_string(value) + "$");
    };
    auto sequence = engine::Tweens::Sequence();
    sequence.InsertCallback(0, [show, c] { show(c); });
    sequence.InsertCallback(0.15f, [show, c] { show(c - 20); });
    sequence.InsertCallback(0.30f, [show, c] { show(c - 20); });
    // The empty step stretches the sequence to 0.45 seconds, so the last shown value stays up for
    // a moment before the coins are taken.
    sequence.InsertCallback(0.45f, [] {});
    // A payment in progress always finishes, however its animation ends.
    auto done = std::make_shared<bool>(false);
    sequence.SetTarget(this).OnKill([self, done, Amount] {
        if (*done || !self) return;
        *done = true;
        auto manager = GameManagerScript::Instance;
        // Takes no more than is still owed. If SettleCharge has already collected an Amount of
        // 100, pending is 0 and take is 0; if not, take is 100 and pending falls by the same 100.
        const int take = std::min(Amount, self->pending_coins_);
        if (manager && take > 0) manager->coinsCount -= take;
        self->pending_coins_ -= take;
        self->UpdateTexts();
    });
}

// Shows the stored counts. Coins that are still pending have not left coinsCount, so they are part
// of the figure written here.
void In_Game_Effects::UpdateTexts() {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    if (Coins) Coins->SetText(std::to_string(gm->coinsCount) + "$");
    ShowCounter(Hints, HintsPrice, hintsBG, gm->hintsCount, GameManagerScript::hintPrice, available, notAvailable);
    ShowCounter(Rockets, RocketsPrice, rocketsBG, gm->rocketsCount, GameManagerScript::rocketPrice, available,
                notAvailable);
    ShowCounter(Points, PointsPrice, pointsBG, gm->pointerCount, GameManagerScript::pointPrice, available, notAvailable);
}

// Opens the popup and announces which ability was missing, which InGameUIScript stores for the
// later reward. The event is raised after the panel has grown, or at once when there is no popup
// or no panel to animate.
void In_Game_Effects::ShowNoGems(const std::string& ability) {
    if (!NoGemsPopup) {
        if (OnChooseAbility.HasHandlers()) OnChooseAbility.Raise(ability);
        return;
    }
    NoGemsPopup->SetActive(true);
    engine::Transform* panel = NoGemsPopup->transform()->GetChild(0);
    if (!panel) {
        if (OnChooseAbility.HasHandlers()) OnChooseAbility.Raise(ability);
        return;
    }
    panel->SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(panel, 1.0f, 0.25f).SetTarget(this).OnComplete([ability] {
        if (OnChooseAbility.HasHandlers()) OnChooseAbility.Raise(ability);
    });
}

}  // namespace quabon
