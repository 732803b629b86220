/*
 * Flies a meteor to its cell, explodes it there and reveals the cell. Target and Target_Button
 * must be set before Move, whose tween ends in Explation_Method. Show_Letters is registered as a
 * named operation and is separate from the flight's end. The flags exploded_ and revealed_ let
 * each of the two take effect once.
 */
#include "crossword/meteor.h"

#include "online/online_abilities_effects.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "crossword/grid_button.h"
#include "crossword/in_game_effects.h"
#include "crossword/letter_spawner.h"
#include "crossword/struck_cell.h"

namespace quabon {

namespace {

void RaiseMeteorFinish() {
    if (Meteor::OnMeteorFinish.HasHandlers()) Meteor::OnMeteorFinish.Raise();
}

}  // namespace

void Meteor::RegisterOperations(engine::OperationTable& table) { ENGINE_OPERATION(table, Show_Letters); }

void Meteor::Awake() {
    // The explosion is made ahead of time and parked at y 5000 until Explation_Method brings it to
    // the target.
    if (ExplosionTemplate && !Explosion)
        Explosion = engine::Instantiate(ExplosionTemplate, {0, 5000, 0}, 0, transform()->parent());
}

void Meteor::Move(bool IsMetoerRite, Letter_Spawner* spawn) {
    engine::Ref<Meteor> self(this);
    engine::Ref<Letter_Spawner> wheel(spawn);
    engine::Tweens::Move(transform(), Target, kFlightSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([self, wheel, IsMetoerRite] {
            if (self) self->Explation_Method(IsMetoerRite, wheel.get());
        });
}

// IsMetoerRite only chooses the sound. The wheel may be null, in which case no shuffle is allowed
// again.
void Meteor::Explation_Method(bool IsMetoerRite, Letter_Spawner* letter) {
    if (exploded_) return;
    exploded_ = true;
    if (Explosion) {
        Explosion->transform()->SetPosition(Target);
        if (auto a = Explosion->GetComponent<engine::Animator>()) a->SetBool("Start_Explosion", true);
        engine::Destroy(Explosion.get(), 1.1f);
    }
    if (AudioManagerScript::Instance)
        AudioManagerScript::Instance->PlayAbilities(IsMetoerRite ? "Meteorite" : "Meteor");
    if (letter) letter->shufflable = true;
    // The meteor stays 0.7 s after arrival, so Show_Letters has to run before that ends.
    engine::Destroy(gameObject(), 0.7f);
}

// Without a target cell it returns before setting revealed_, so a later call can still reveal.
void Meteor::Show_Letters() {
    if (revealed_ || !Target_Button) return;
    revealed_ = true;
    Grid_Button& cell = *Target_Button;
    RevealStruckCell(cell, Collision_Sprite);
    AnimateButton(cell);
    auto gm = GameManagerScript::Instance;
    // An online match spends the hint through the tagged effects object; the other modes save the
    // struck cell instead.
    if (gm && gm->Mode() == GameMode::Online) {
        if (auto go = engine::GameObject::FindWithTag(OnlineAbilitiesEffects::kHintTag))
            if (auto hint = go->GetComponent<OnlineAbilitiesEffects>()) hint->SpendHint();
    } else {
        SaveStruckCell(cell, Launcher.get());
    }
}

void Meteor::AnimateButton(Grid_Button& cell) { BounceStruckCell(cell, 0.5f, &RaiseMeteorFinish); }

}  // namespace quabon
