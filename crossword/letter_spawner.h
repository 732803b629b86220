#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/selectable.h"

namespace quabon {

// The letter wheel: builds the circle of letter buttons from the level's letters, shuffles it and
// plays the feedback on the spelled-word box that the boards ask for. One per play scene; a newer
// one destroys the older one's object and takes its place.
class Letter_Spawner : public engine::Behaviour {
public:
    static inline engine::Ref<Letter_Spawner> Instance;

    std::vector<std::string> Letters;  // the wheel letters, set by the board before Generate_Circle
    float Spawning_Angle = 0;
    engine::PrefabRef LetterParent;                  // one letter button
    engine::Ref<engine::Transform> Spawn_Point;      // child of the wheel
    engine::Ref<engine::Transform> LettersParent;    // holds the buttons; must not turn with the wheel
    engine::Ref<engine::Transform> Writed_Word;      // the spelled-word box
    std::vector<engine::Ref<engine::GameObject>> Buttons;         // letter objects, wheel order
    std::vector<engine::Ref<engine::GameObject>> Letters_Points;  // location points, wheel order
    engine::Ref<ui::Button> Shuffle_Button;
    engine::Color Wrong_Word_Color = engine::Color::FromBytes(230, 60, 70);
    std::vector<engine::Ref<engine::GameObject>> Buttons_Will_Move;
    std::vector<engine::Ref<engine::GameObject>> Empty_Loacations;
    int Random_Moved_Button_Number = 0;
    bool shufflable = true;
    engine::Vector2 Initial_Writtin_Word_Pos;

    static constexpr float kShuffleSeconds = 0.5f;
    static constexpr float kHideDelaySeconds = 0.5f;
    static constexpr float kShakeLiftY = 680;

    void Awake() override;
    void OnDestroy() override;

    // Building the circle.
    void Remove_All();
    void Generate_Circle();

    // Shuffling.
    void Shuffle();
    void kill_Shuffle();
    // The id the shuffle's moves carry; a shuffle stops only these, never another component's tweens.
    engine::TweenId shuffleTweenId() const;

    // Feedback on the spelled-word box.
    void Wrong_Word_Animation();
    void Hide_Written_Word();
    void Invoke_Hiding_Written_Word();
    void Reset_Writed_Word();
    // True from the start of a hide or shake until the reset that ends it.
    bool boxFeedbackRunning() const { return box_feedback_running_; }

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    void RecordBoxRestingPosition();
    bool box_feedback_running_ = false;
};

}  // namespace quabon
