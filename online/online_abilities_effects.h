/*
 * Declares one behaviour that serves as three ability buttons of a match. An instance's tag
 * decides which handler does anything and whether its object is shown for the match colour. The
 * instances share two static flags and work on the hidden cells owned by the board, so claiming a
 * cell through one ability removes it for the others as well.
 */
#pragma once

#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class Grid_Button;
class OnlineGridUIScript;
class OnlineLevelPopUp;

// The free abilities of a match (one use each): the solar ray in every match, the meteor hint in a
// blue one, the rockets in a purple one. Three instances, told apart by the tag of their object.
class OnlineAbilitiesEffects : public engine::Behaviour {
public:
    static constexpr const char* kHintTag = "Meteor_Shower_Animation";
    static constexpr const char* kRocketTag = "Rocket_Ability";
    static constexpr const char* kSolarTag = "Solar_Ray_Ability";

    // Shared by all instances: ResetStatus on one of them clears both flags for the three.
    static inline bool Pointer_Is_On = false;
    static inline bool Level_Completed = false;

    engine::Ref<OnlineGridUIScript> Grid_Drawer;
    engine::Ref<ui::Button> Hint_Button, Rocket_Button, Solar_Ray_Button;
    engine::Ref<engine::Animator> Solar_Ray_Animator, Rocket_Button_Animator;
    // Uses left: 1 is ready, 0 is spent. They start at 0, so nothing can be launched until
    // ResetStatus has run.
    int pointer = 0, rocket = 0, hint = 0;
    bool CanNotPress = false;
    engine::Ref<ui::Image> SolarIcon, RocketIcon, HintIcon;
    ui::Sprite AvailableSolar = "Point", UnAvailableSolar = "PointNotAvailable";
    ui::Sprite AvailableRocket = "Rocket", UnAvailableRocket = "RocketNotAvailable";
    ui::Sprite AvailableHint = "Hint", UnAvailableHint = "HintNotAvailable";
    engine::Ref<engine::GameObject> pointerCount, rocketHintCount;
    engine::Ref<ui::Image> PopupLayer;
    engine::Ref<engine::GameObject> SolarRayTextReveal;
    engine::PrefabRef Rocket_Prefab, Meteor_Prefab;
    engine::Ref<engine::Transform> Rocket_Launch_Point, RocketsParent, Meteor_Spawn_Point, MeteorParent;
    float meteorSize = 0, ratio = 1;
    engine::Ref<OnlineLevelPopUp> OnlineFinishPopups;

    void Start() override;

    void ResetStatus();
    void Hint();
    void Launch_Rockets();
    void Launch_Solar_Ray();
    void Instantiate_Rockets();
    void Reset_Rocket_Button();
    void ResetSolarAnimator();
    void HideRevealText();
    void UpdateSolar();
    void SpendHint();
    void Set_Rocket_Target(engine::GameObject& rocket);
    void Set_Meteor_Random_Target(engine::GameObject& meteor);

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    // Points into the board's own list, not a copy; null while no board is known, which callers
    // must test.
    std::vector<engine::Ref<Grid_Button>>* Visible_Buttons() const;
    void Reserve(Grid_Button* cell);
    // Set by the first Start, so the click listeners are added once.
    bool started_ = false;
};

}  // namespace quabon
