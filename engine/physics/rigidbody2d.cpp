/*
 * Moves 2D bodies by writing straight to their transforms, which hold the position and rotation.
 * Enabling a body puts it on the physics system's list and disabling it takes it off;
 * PhysicsSystem::Step then steps the active ones. Forces gather in pending_force_ and are spent in
 * the body's next step.
 */
#include "engine/physics/rigidbody2d.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/transform.h"

namespace engine {

Vector2 Rigidbody2D::position() const { return transform()->position(); }
float Rigidbody2D::rotation() const { return transform()->rotationZ(); }

void Rigidbody2D::MovePosition(Vector2 p) {
    Vector3 now = transform()->position();
    transform()->SetPosition({p.x, p.y, now.z});
}

void Rigidbody2D::MoveRotation(float degrees) { transform()->SetRotationZ(degrees); }

void Rigidbody2D::AddForce(Vector2 force) { pending_force_ += force; }

Vector3 Rigidbody2D::up() const { return transform()->up(); }

void Rigidbody2D::Step(float dt) {
    if (isKinematic) {
        pending_force_ = {};
    } else {
        // The floor on mass keeps the division finite at mass 0. With mass 2, force 10, no gravity
        // and dt 0.02, velocity gains 5 * 0.02 = 0.1.
        velocity += (pending_force_ / std::max(mass, 1e-4f) + gravity * gravityScale) * dt;
        pending_force_ = {};
        // Dividing keeps the factor positive for large drag: drag 100 at dt 0.02 gives 1/3, where
        // 1 - drag * dt would give -1 and reverse the body.
        velocity *= 1.f / (1.f + drag * dt);
        angularVelocity *= 1.f / (1.f + angularDrag * dt);
    }
    // Comes after integration and for kinematic bodies too, so a frozen axis also drops velocity
    // set by game code.
    if (HasFlag(constraints, RigidbodyConstraints2D::FreezePositionX)) velocity.x = 0;
    if (HasFlag(constraints, RigidbodyConstraints2D::FreezePositionY)) velocity.y = 0;
    if (HasFlag(constraints, RigidbodyConstraints2D::FreezeRotation)) angularVelocity = 0;
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
    if (angularVelocity != 0) transform()->SetRotationZ(transform()->rotationZ() + angularVelocity * dt);
}

void Rigidbody2D::OnEnable() { Engine::Current().physics().Add(*this); }

void Rigidbody2D::OnDisable() {
    // A body can be disabled when no engine is current, and then there is no list to leave.
    if (Engine* e = Engine::CurrentOrNull()) e->physics().Remove(*this);
}

void PhysicsSystem::Add(Rigidbody2D& body) {
    Ref<Rigidbody2D> ref(&body);
    if (std::find(bodies_.begin(), bodies_.end(), ref) == bodies_.end()) bodies_.push_back(ref);
}

void PhysicsSystem::Remove(Rigidbody2D& body) {
    Ref<Rigidbody2D> ref(&body);
    // Handles whose body has been destroyed go in the same pass.
    std::erase_if(bodies_, [&](const Ref<Rigidbody2D>& r) { return r == ref || !r; });
}

void PhysicsSystem::Step(float dt) {
    // Looping over a copy keeps the iterators valid if bodies_ changes during a step.
    auto snapshot = bodies_;
    for (auto& r : snapshot)
        if (Rigidbody2D* b = r.get(); b && b->isActiveAndEnabled()) b->Step(dt);
}

}  // namespace engine
