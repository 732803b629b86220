#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/behaviour.h"

namespace engine {

// A stand-in for the original engine's animator: named parameters, named states each playing a clip,
// and transitions chosen by the parameters. Transitions are instant. Each frame's animation step
// first takes the first transition whose conditions hold (a trigger is used up by it), then moves the
// current clip on, firing the events it passes (in time order; at the end of a loop, the rest of the
// loop first) and sampling the pose.
class Animator final : public Behaviour {
public:
    enum class ParameterType { Bool, Int, Float, Trigger };
    enum class Compare { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        std::string parameter;
        Compare mode = Compare::If;
        float threshold = 0;
    };
    struct Transition {
        std::string from;  // empty: from any state (never to the state it is in)
        std::string to;
        std::vector<Condition> conditions;
        bool has_exit_time = false;
        float exit_time = 1;  // normalised time of the source state
    };

    // Setup (by the object's builder).
    void AddParameter(std::string name, ParameterType type);
    void AddState(std::string name, AnimationClipRef clip, float speed = 1);
    void SetDefaultState(std::string name) { default_state_ = std::move(name); }
    void AddTransition(Transition transition) { transitions_.push_back(std::move(transition)); }
    float speed = 1;
    bool unscaled_time = false;
    // When its object is hidden the animator forgets its parameters and goes back to its default
    // state, as the original engine's animators do unless told to keep their state.
    bool resetOnDisable = false;

    // Parameters. An unknown name is logged and ignored, as the original engine does.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Jumps to a state.
    void Play(std::string_view state, float normalized_time = 0);
    const std::string& currentStateName() const { return current_; }
    bool IsInState(std::string_view state) const { return current_ == state; }
    float normalizedTime() const;

    // Engine side: one animation step.
    void Advance(float delta);

    Animator() = default;
    Animator(const Animator&) = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Parameter {
        ParameterType type;
        float value = 0;
    };
    struct State {
        AnimationClipRef clip;
        float speed = 1;
    };
    Parameter* Find(std::string_view name, ParameterType type);
    const Parameter* Find(std::string_view name, ParameterType type) const;
    bool Holds(const Transition& t) const;
    void Enter(const std::string& state, float normalized_time);
    void FireEvents(const AnimationClip& clip, float from, float to, bool include_end);

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::map<std::string, State, std::less<>> states_;
    std::vector<Transition> transitions_;
    std::string default_state_;
    std::string current_;
    float time_ = 0;
    bool finished_ = false;
};

}  // namespace engine
