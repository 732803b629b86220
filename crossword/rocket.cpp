/*
 * Flies a rocket to its target cell and strikes it. FixedUpdate steers the rigid body until it is
 * within Explosion_Distance, then freezes it and starts the Change_Scale animation. Show_Letters
 * and Explation_Method are registered as operations so that the animation can call them by name;
 * each does its work at most once, guarded by its own flag. The bounce of the struck cell is given
 * the function that raises OnRocketFinish.
 */
#include "crossword/rocket.h"

#include <cmath>

#include "app/audio_manager_script.h"
#include "crossword/grid_button.h"
#include "crossword/in_game_effects.h"
#include "crossword/struck_cell.h"

namespace quabon {

namespace {

void RaiseRocketFinish() {
    if (Rocket::OnRocketFinish.HasHandlers()) Rocket::OnRocketFinish.Raise();
}

}  // namespace

void Rocket::RegisterOperations(engine::OperationTable& table) {
    ENGINE_OPERATION(table, Show_Letters);
    ENGINE_OPERATION(table, Explation_Method);
}

void Rocket::Awake() {
    anim = GetComponent<engine::Animator>();
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    Can_Move = true;
    // The explosion is made ahead of time and parked at y 5000; Explation_Method moves it onto the
    // cell.
    if (ExplasionTemplate && !Explasion)
        Explasion = engine::Instantiate(ExplasionTemplate, {0, 5000, 0}, 0, transform()->parent());
}

void Rocket::FixedUpdate() {
    if (!Target || !rb) return;
    const engine::Vector3 me = transform()->position();
    const engine::Vector3 to = Target->position();
    const float dx = to.x - me.x, dy = to.y - me.y;
    distance = std::sqrt(dx * dx + dy * dy);
    const engine::Vector3 up = transform()->up();
    // At distance 0 there is no direction to divide out, so the turn is skipped and the arrival
    // test below still runs.
    if (distance > 0) {
        const float nx = dx / distance, ny = dy / distance;
        // z of (d x up): positive when the target lies to the right of the nose.
        const float cross_z = nx * up.y - ny * up.x;
        // With the nose up (0, 1) and the target directly right (1, 0), cross_z is 1 and the spin
        // is -900, which is clockwise. The value shrinks as the nose lines up, so the turn eases
        // off.
        rb->angularVelocity = -cross_z * Rotate_Speed;
    }
    rb->velocity = {up.x * Rocket_Speed, up.y * Rocket_Speed};
    if (distance <= Explosion_Distance && Can_Move) {
        Can_Move = false;
        if (anim) anim->SetBool("Change_Scale", true);
        Rocket_Speed = 0;
        rb->velocity = {};
        rb->angularVelocity = 0;
        // Target stays set, so later steps still write a spin to the body; the freeze keeps the
        // rocket from turning, and the zero speed keeps it from moving.
        rb->constraints = engine::RigidbodyConstraints2D::FreezeAll;
    }
}

void Rocket::Show_Letters() {
    if (revealed_ || !Target) return;
    auto cell = Target->gameObject()->GetComponent<Grid_Button>();
    // Leaves before the flag is set, so a target without a Grid_Button does not use up the one
    // reveal.
    if (!cell) return;
    revealed_ = true;
    RevealStruckCell(*cell, Collision_Sprite);
    AnimateButton(*cell);
    SaveStruckCell(*cell, Launcher.get());
}

void Rocket::Explation_Method() {
    if (exploded_) return;
    exploded_ = true;
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayAbilities("Impact");
    if (Explasion) {
        if (Target) Explasion->transform()->SetPosition(Target->position());
        if (auto a = Explasion->GetComponent<engine::Animator>()) a->SetBool("Start_Explosion", true);
        // The explosion is a separate object under the rocket's parent, so it can outlast the
        // rocket: 1.1 s against 0.7 s.
        engine::Destroy(Explasion.get(), 1.1f);
    }
    engine::Destroy(gameObject(), 0.7f);
}

void Rocket::AnimateButton(Grid_Button& cell) { BounceStruckCell(cell, 0.5f, &RaiseRocketFinish); }

}  // namespace quabon
