#pragma once

#include "engine/behaviour.h"
#include "engine/math/vector.h"

namespace engine {

enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};

constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A light 2D body: velocity and angular velocity (degrees a second) integrated in each fixed step,
// after every component's FixedUpdate, with freeze constraints. No collisions. Gravity applies only
// with a gravity scale above 0 (0 by default: the game's bodies fly where they are pointed).
class Rigidbody2D final : public Behaviour {
public:
    Vector2 velocity;
    float angularVelocity = 0;
    float gravityScale = 0;
    float drag = 0;
    float angularDrag = 0;
    float mass = 1;
    bool isKinematic = false;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;

    static inline Vector2 gravity{0, -9.81f};

    Vector2 position() const;
    float rotation() const;
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    void AddForce(Vector2 force);
    Vector3 up() const;

    // Engine side: one fixed step.
    void Step(float dt);

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D&) = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 pending_force_;
};

}  // namespace engine
