#pragma once

#include "engine/core.h"
#include "engine/ui/sprite.h"

namespace quabon {

class Grid_Button;
class In_Game_Effects;

// A homing rocket: each fixed step it turns toward its cell while flying forward; close enough it
// stops, and its animation reveals the cell and explodes.
class Rocket : public engine::Behaviour {
public:
    using RocketFinish = engine::Event<>;
    static inline RocketFinish OnRocketFinish;

    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Animator> anim;
    engine::PrefabRef ExplasionTemplate;
    engine::Ref<engine::GameObject> Explasion;
    engine::Ref<engine::Rigidbody2D> rb;
    ui::Sprite Collision_Sprite = "Collision_Sprite";
    float Rocket_Speed = 2600;
    float Rotate_Speed = 900;
    float Explosion_Distance = 70;
    float distance = 0;
    bool Can_Move = true;
    engine::Ref<In_Game_Effects> Launcher;  // charges the rockets

    void Awake() override;
    void FixedUpdate() override;
    void Show_Letters();
    void Explation_Method();
    void AnimateButton(Grid_Button& cell);
    bool revealed() const { return revealed_; }

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    bool revealed_ = false;
    bool exploded_ = false;
};

}  // namespace quabon
