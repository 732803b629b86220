#pragma once

#include "engine/core.h"
#include "engine/ui/sprite.h"

namespace quabon {

class Grid_Button;
class In_Game_Effects;
class Letter_Spawner;

// The meteorite of a hint and the meteors of the shower: flies to its cell in 0.7 s, explodes,
// and its animation reveals the cell.
class Meteor : public engine::Behaviour {
public:
    using MeteorFinish = engine::Event<>;
    static inline MeteorFinish OnMeteorFinish;
    static constexpr float kFlightSeconds = 0.7f;

    engine::Vector3 Target;
    engine::Ref<Grid_Button> Target_Button;
    ui::Sprite Collision_Sprite = "Collision_Sprite";
    engine::PrefabRef ExplosionTemplate;
    engine::Ref<engine::GameObject> Explosion;
    engine::Ref<In_Game_Effects> Launcher;  // charges the hint; null for a shower meteor

    void Awake() override;
    void Move(bool IsMetoerRite, Letter_Spawner* spawn);
    void Show_Letters();
    void Explation_Method(bool IsMetoerRite, Letter_Spawner* letter);
    void AnimateButton(Grid_Button& cell);
    bool revealed() const { return revealed_; }

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    bool revealed_ = false;
    bool exploded_ = false;
};

}  // namespace quabon
