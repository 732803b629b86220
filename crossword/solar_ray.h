#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace quabon {

class Grid_Button;
class GridUIScript;
class In_Game_Effects;
class OnlineGridUIScript;
class OnlineAbilitiesEffects;

// The pointer's ray: one object of the play scene, parked above the screen, that comes down onto
// the tapped cell, strikes it and leaves again.
class Solar_Ray : public engine::Behaviour {
public:
    using SolarFinish = engine::Event<>;
    static inline SolarFinish OnSolarFinish;
    static constexpr float kFlightSeconds = 0.65f;

    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::GameObject> Target_Button;
    engine::Ref<engine::Animator> Explosion_Anim;
    ui::Sprite Collision_Sprite = "Collision_Sprite";
    engine::Ref<GridUIScript> Grid_Drawer;
    engine::Ref<ui::Image> popupLayer;
    engine::Ref<ui::Button> popupBtn;
    engine::Ref<engine::Animator> SolarRayButton;
    engine::Ref<engine::GameObject> RevealText;
    engine::Ref<In_Game_Effects> SolarRayButtonScript;
    // In a match: the match board and the match's solar ray ability.
    engine::Ref<OnlineGridUIScript> OnlineGrid;
    engine::Ref<OnlineAbilitiesEffects> OnlineSolarRayButtonScript;
    float screenHeight = 3416;

    void Awake() override;
    // The tapped cell is marked revealed at once, so nothing else aims at it while the ray flies.
    void Go_To_The_Target();
    void HideThePopupLayer();
    void Return_The_Child();
    void AnimateButton(Grid_Button& cell);
    bool aiming() const { return in_flight_; }

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    void Start_Explosion_Animation();
    void Show_Letters();
    void Hide_Solar_Ray();
    void ResetTheButtons();
    std::vector<engine::Ref<Grid_Button>>* HiddenCells() const;

    engine::Ref<Grid_Button> struck_;
    bool in_flight_ = false;
    int hide_generation_ = 0;
};

}  // namespace quabon
