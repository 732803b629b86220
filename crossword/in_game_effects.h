#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class GridUIScript;
class Grid_Button;
class Reward_Popups_Manager;
class TutorialScript;

// The abilities of the board (hint, pointer, rockets) and the meteor shower at level start. The
// component sits on three objects; the tag of each says which ability that instance serves, so a
// press is served by one instance however many listen.
class In_Game_Effects : public engine::Behaviour {
public:
    static constexpr const char* kHintTag = "Meteor_Shower_Animation";
    static constexpr const char* kRocketTag = "Rocket_Ability";
    static constexpr const char* kSolarTag = "Solar_Ray_Ability";

    static inline bool Pointer_Is_On = false;
    static inline bool Level_Completed = false;
    using MissingAbility = engine::Event<const std::string&>;
    static inline MissingAbility OnChooseAbility;
    using FirstAlien = engine::Event<bool>;
    static inline FirstAlien OnGenerateFirstAlien;

    // Scene references.
    engine::Ref<GridUIScript> Grid_Drawer;
    engine::Ref<ui::Button> Hint_Button, Rocket_Button, Solar_Ray_Button;
    engine::PrefabRef Meteor_Prefab, Rocket_Prefab;
    engine::Ref<engine::Transform> Meteor_Spawn_Point, Rocket_Launch_Point, RocketsParent;
    engine::Ref<engine::Animator> Rocket_Button_Animator, Solar_Ray_Animator;
    engine::Ref<ui::Image> PopupLayer;
    engine::Ref<engine::GameObject> SolarRayTextReveal;
    engine::Ref<engine::GameObject> NoGemsPopup;  // child 0 is the panel that scales
    engine::Ref<Reward_Popups_Manager> Reward_Popups_Script;
    engine::Ref<TutorialScript> Tutorial;
    engine::Ref<ui::Text> Coins;
    engine::Ref<ui::Text> Hints, Rockets, Points;
    engine::Ref<ui::Text> HintsPrice, RocketsPrice, PointsPrice;
    engine::Ref<ui::Image> hintsBG, rocketsBG, pointsBG;
    ui::Sprite available = "AbilityAvailable", notAvailable = "AbilityNotAvailable";
    float meteorSize = 0;
    float ratio = 1;

    // The meteor shower.
    engine::Ref<engine::Animator> Meteor_Shower_Background, Meteor_Shower_Icon, Meteor_Shower_Highlight,
        Meteor_Shower_Count;
    engine::Ref<ui::Text> Old_Meteor_Shower_Count, New_Meteor_Shower_Count;
    engine::Ref<ui::Text> MeteorShowerText;
    std::vector<std::vector<engine::Ref<Grid_Button>>> Word_For_Effects;
    std::vector<engine::Ref<Grid_Button>> GemsButtons;
    int index = 0;
    float gemSize = 0;
    engine::Ref<engine::GameObject> CoinPanel;
    engine::Ref<engine::Transform> CoinsInBar;
    bool BeeTutorial = false;

    void Awake() override;

    // Shared with the match's abilities: the meteor's scale on cells of that size, a projectile
    // turned to face a point, and the hidden cells lifted above the dim layer while the ray aims.
    static float MeteorRatio(float cell_size);
    static void TurnToward(engine::Transform* projectile, engine::Vector3 at);
    static void LiftCellsForRay(std::vector<engine::Ref<Grid_Button>>* cells, ui::Image* layer,
                                engine::GameObject* text, const engine::Object* owner);

    // The abilities.
    void Hint();
    void Launch_Rockets();
    void Launch_Solar_Ray();
    void Instantiate_Rockets();
    void Reset_Rocket_Button();
    void UpdateSolar();
    void ResetSolarAnimator();
    void HideRevealText();
    void UpdateRocket();
    void UpdateTexts();
    void DecreaseAnimation(int Amount);
    void ShowNoGems(const std::string& ability);
    void ShowTheVisibleButtonsForRays();
    void Set_Rocket_Target(engine::GameObject& rocket);
    void Set_Meteor_Random_Target(engine::GameObject& meteor);
    // A projectile of this instance has revealed its cell: the ability's charge is settled now if
    // its own timeline has not taken it yet, so a saved reveal is never saved unpaid.
    void SettleCharge();

    // The meteor shower.
    void ResetAnimators();
    void Start_Metetor_Shower(int lvlID);
    void Show_Highlight_And_Icon();
    void Change_Meteor_Shower_Count();
    void Icon_Animation();
    void Instantiate_Meteors();
    void Close_Background();
    void Set_Meteor_Target(engine::GameObject& meteor);
    void FillGemsForMeteorShower();

    bool showerRunning() const { return shower_running_; }

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    bool EntryCheck(const char* tag) const;
    std::vector<engine::Ref<Grid_Button>>* HiddenCells() const;
    // Marks the cell revealed at once and ends the level when it was the last hidden one.
    void ReserveAndCheck(Grid_Button* cell);
    engine::Ref<engine::GameObject> MakeMeteor();
    engine::Routine MeteorRoutine();
    void Clear_List();
    void BlockBoard(bool on);

    int pending_coins_ = 0;       // coins of a running DecreaseAnimation not taken yet
    bool pending_rocket_ = false;  // an owned rocket to spend at Reset_Rocket_Button
    bool shower_running_ = false;
};

}  // namespace quabon
