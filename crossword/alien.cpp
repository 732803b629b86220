/*
 * Moves a daily alien onto its target cell and later off to the counter, with sounds and animator
 * flags along the way. Move ends by calling Summon, and Beam begins the exit, which Beam_Move
 * carries out. The flags beaming_ and left_ are never cleared, so an alien leaves once. When the
 * exit flight ends, OnGenerateAlien is raised and the object is destroyed.
 */
#include "crossword/alien.h"

#include "app/audio_manager_script.h"
#include "crossword/grid_ui_script.h"

namespace quabon {

namespace {

void PlayAlien(const char* name) {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayAlienInGame(name);
}

}  // namespace

void Alien::RegisterOperations(engine::OperationTable& table) {
    ENGINE_OPERATION(table, Beam_Move);
    ENGINE_OPERATION(table, Return_To_Idle);
}

void Alien::Move() {
    PlayAlien("AlioboiThrow");
    if (!Target) return;
    // The flight may outlast the alien, so the callback tests this reference before using it.
    engine::Ref<Alien> self(this);
    engine::Tweens::Move(transform(), Target->position(), 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([self] {
            if (self) self->Summon();
        });
}

void Alien::Start() {
    // Removing first keeps a single subscription, so one wrong attempt does not play the sad sound
    // twice.
    GridUIScript::OnWrongAttempt.Remove(this, &Alien::AlienIsSad);
    GridUIScript::OnWrongAttempt.Add(this, &Alien::AlienIsSad);
    if (!Anim) Anim = GetComponent<engine::Animator>();
    // An alien already beaming is not attached to the cell it is about to leave.
    if (Target && !beaming_) {
        transform()->SetParent(Target.get(), true);
        transform()->SetLocalScale({1, 1, 1});
    }
    if (!alienCanvas) alienCanvas = GetComponent<ui::Canvas>();
    if (alienCanvas) alienCanvas->SetOverrideSorting(true);
}

void Alien::Summon() {
    if (Anim) Anim->SetBool("Summon", true);
}

void Alien::Beam() {
    if (beaming_) return;
    beaming_ = true;
    PlayAlien("AlioBoiCollected");
    // With an animator only the flag is set here, and Beam_Move is left to be run as a registered
    // operation. Without one it has to be called directly, or the alien would never leave.
    if (Anim) Anim->SetBool("Beam", true);
    else Beam_Move();
}

void Alien::Beam_Move() {
    if (left_) return;
    left_ = true;
    if (alienCanvas) alienCanvas->SetOverrideSorting(false);
    // The alien leaves its cell, so a cell's bounce or the next level's rows do not carry it.
    transform()->SetParent(nullptr, true);
    // Without a counter bar the alien flies to where it already is, so the flight still ends and
    // the event is still raised.
    engine::Vector3 to = Alien_Count_Bar ? Alien_Count_Bar->transform()->position() : transform()->position();
    engine::Ref<Alien> self(this);
    // Held by shared pointer so that copies of the callback see the same flag and the ending is
    // handled once.
    auto done = std::make_shared<bool>(false);
    // The counter counts the alien however the flight ends.
    engine::Tweens::Move(transform(), to, 0.5f).SetTarget(this).OnKill([self, done] {
        if (*done || !self) return;
        *done = true;
        GridUIScript::OnWrongAttempt.Remove(self.get(), &Alien::AlienIsSad);
        if (OnGenerateAlien.HasHandlers()) OnGenerateAlien.Raise(true);
        engine::Destroy(self->gameObject());
    });
}

void Alien::AlienIsSad() {
    PlayAlien("AlioBoiSad");
    if (Anim) Anim->SetBool("Sad", true);
}

// The flags set by Summon, Beam and AlienIsSad stay on until this clears them together.
void Alien::Return_To_Idle() {
    if (!Anim) return;
    Anim->SetBool("Summon", false);
    Anim->SetBool("Beam", false);
    Anim->SetBool("Sad", false);
}

void Alien::OnDisable() { GridUIScript::OnWrongAttempt.Remove(this, &Alien::AlienIsSad); }
void Alien::OnDestroy() { GridUIScript::OnWrongAttempt.Remove(this, &Alien::AlienIsSad); }

}  // namespace quabon
