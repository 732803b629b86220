#pragma once

#include "engine/core.h"
#include "engine/ui/canvas.h"

namespace quabon {

// A daily alien: it flies onto a hidden cell and sits there; revealing the cell beams it up to the
// alien counter, which then places the next.
class Alien : public engine::Behaviour {
public:
    using AlienGeneration = engine::Event<bool>;
    static inline AlienGeneration OnGenerateAlien;

    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::GameObject> Alien_Count_Bar;
    engine::Ref<ui::Canvas> alienCanvas;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Move();
    void Beam();
    void Summon();
    void Beam_Move();
    void Return_To_Idle();
    void AlienIsSad();
    bool beaming() const { return beaming_; }

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    bool beaming_ = false;
    bool left_ = false;
};

}  // namespace quabon
