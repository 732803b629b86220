/*
 * Runs a small state machine over animation clips. Setup calls fill the tables of parameters,
 * states and transitions; game code then changes parameters or jumps with Play. OnEnable registers
 * the animator with the AnimatorSystem, which calls Advance at each step: it may switch state
 * through Holds and Enter, moves time_ on in seconds, fires the events passed and samples the
 * pose. Parameter values of each type are stored as floats, and a lookup must match both name and
 * type.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator_system.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/log.h"

namespace engine {

void Animator::AddParameter(std::string name, ParameterType type) { parameters_[std::move(name)] = {type, 0}; }

void Animator::AddState(std::string name, AnimationClipRef clip, float state_speed) {
    // The first state added becomes the default unless one was already set, so the order of setup
    // calls matters. The name is copied here before it is moved into the map.
    if (default_state_.empty()) default_state_ = name;
    states_[std::move(name)] = {std::move(clip), state_speed};
}

Animator::Parameter* Animator::Find(std::string_view name, ParameterType type) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || it->second.type != type) {
        Log::warning("animator on \"" + this->name() + "\": no parameter " + std::string(name) + " of that type");
        return nullptr;
    }
    return &it->second;
}

const Animator::Parameter* Animator::Find(std::string_view name, ParameterType type) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() || it->second.type != type ? nullptr : &it->second;
}

void Animator::SetBool(std::string_view n, bool v) {
    if (auto* p = Find(n, ParameterType::Bool)) p->value = v ? 1.f : 0.f;
}
bool Animator::GetBool(std::string_view n) const {
    auto* p = Find(n, ParameterType::Bool);
    return p && p->value != 0;
}
void Animator::SetInteger(std::string_view n, int v) {
    if (auto* p = Find(n, ParameterType::Int)) p->value = static_cast<float>(v);
}
int Animator::GetInteger(std::string_view n) const {
    auto* p = Find(n, ParameterType::Int);
    return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetFloat(std::string_view n, float v) {
    if (auto* p = Find(n, ParameterType::Float)) p->value = v;
}
float Animator::GetFloat(std::string_view n) const {
    auto* p = Find(n, ParameterType::Float);
    return p ? p->value : 0.f;
}
void Animator::SetTrigger(std::string_view n) {
    if (auto* p = Find(n, ParameterType::Trigger)) p->value = 1;
}
void Animator::ResetTrigger(std::string_view n) {
    if (auto* p = Find(n, ParameterType::Trigger)) p->value = 0;
}

void Animator::Play(std::string_view state, float normalized_time) {
    auto it = states_.find(state);
    if (it == states_.end()) {
        Log::warning("animator on \"" + name() + "\": no state " + std::string(state));
        return;
    }
    Enter(it->first, normalized_time);
}

float Animator::normalizedTime() const {
    auto it = states_.find(current_);
    // Without a playable clip the state counts as complete, so an exit time of up to 1 is met at
    // once.
    if (it == states_.end() || !it->second.clip || it->second.clip->length <= 0) return 1;
    return time_ / it->second.clip->length;
}

void Animator::Enter(const std::string& state, float normalized_time) {
    current_ = state;
    finished_ = false;
    auto it = states_.find(state);
    float length = it != states_.end() && it->second.clip ? it->second.clip->length : 0;
    // Turns a fraction into seconds: 0.5 of a 2-second clip starts at 1 second. A state without a
    // clip starts at 0.
    time_ = normalized_time * length;
}

bool Animator::Holds(const Transition& t) const {
    if (!t.from.empty() && t.from != current_) return false;
    // An any-state transition whose condition stays true would otherwise restart its own target at
    // each step.
    if (t.from.empty() && t.to == current_) return false;
    if (t.has_exit_time && normalizedTime() + 1e-6f < t.exit_time) return false;
    if (!t.has_exit_time && t.conditions.empty()) return false;
    for (const auto& c : t.conditions) {
        auto it = parameters_.find(c.parameter);
        if (it == parameters_.end()) return false;
        float v = it->second.value;
        bool ok = false;
        switch (c.mode) {
            case Compare::If: ok = v != 0; break;
            case Compare::IfNot: ok = v == 0; break;
            case Compare::Greater: ok = v > c.threshold; break;
            case Compare::Less: ok = v < c.threshold; break;
            case Compare::Equals: ok = v == c.threshold; break;
            case Compare::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool include_end) {
    std::vector<const AnimationEvent*> due;
    // The range is half-open, so an event on the border of two steps fires once: at 0.2 it is left
    // out of 0.1 to 0.2 and fires in 0.2 to 0.3. include_end adds the last instant of a one-shot
    // clip.
    for (const auto& e : clip.events)
        if (e.time >= from && (e.time < to || (include_end && e.time <= to))) due.push_back(&e);
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->time < b->time; });
    Ref<Animator> self(this);
    for (const AnimationEvent* e : due) {
        // A called operation may destroy the animator, so it is checked before each event.
        if (!self) return;
        bool received = false;
        for (auto& b : gameObject()->GetComponents<Behaviour>()) {
            Behaviour* target = b.get();
            if (!target || target == this || !target->operations().Find(e->operation)) continue;
            received = true;
            Lifecycle::Safe(*target, e->operation.c_str(), [&] { target->CallOperation(e->operation, e->argument); });
        }
        if (!received)
            Log::error("animation event " + e->operation + " of clip " + clip.name + " on \"" + name() + "\" has no receiver");
    }
}

void Animator::Advance(float delta) {
    if (current_.empty()) {
        if (default_state_.empty()) return;
        Enter(default_state_, 0);
    }
    // The first match in the order added wins, and only triggers named in its conditions are
    // cleared; others stay set.
    for (const auto& t : transitions_)
        if (Holds(t) && states_.contains(t.to)) {
            for (const auto& c : t.conditions) {
                auto it = parameters_.find(c.parameter);
                if (it != parameters_.end() && it->second.type == ParameterType::Trigger) it->second.value = 0;
            }
            Enter(t.to, 0);
            break;
        }
    auto it = states_.find(current_);
    if (it == states_.end() || !it->second.clip) return;
    const AnimationClip& clip = *it->second.clip;
    // Holds the clip while events run, since an operation that replaces the state's clip could
    // otherwise leave the reference above dangling.
    AnimationClipRef keep = it->second.clip;
    float step = delta * speed * it->second.speed;
    float from = time_;
    float to = time_ + step;
    if (clip.length <= 0) {
        if (!finished_) FireEvents(clip, 0, 0, true);
        finished_ = true;
    } else if (clip.loop) {
        // Each pass finishes one round. With length 1, time 0.9 and step 0.3 it fires 0.9 to 1,
        // then leaves 0 to 0.2 for the call below.
        while (to >= clip.length) {
            FireEvents(clip, from, clip.length, false);
            to -= clip.length;
            from = 0;
        }
        FireEvents(clip, from, to, false);
        time_ = to;
    } else if (!finished_) {
        bool ends = to >= clip.length;
        FireEvents(clip, from, std::min(to, clip.length), ends);
        time_ = std::min(to, clip.length);
        finished_ = ends;
    }
    // Also runs after a one-shot clip has ended, which keeps its last pose applied.
    if (clip.sample && gameObject()) clip.sample(*gameObject(), time_);
}

void Animator::Awake() {
    // A state already entered through Play is kept.
    if (current_.empty() && !default_state_.empty()) Enter(default_state_, 0);
}

void Animator::OnEnable() { Engine::Current().animators().Add(*this); }

void Animator::OnDisable() {
    if (Engine* e = Engine::CurrentOrNull()) e->animators().Remove(*this);
    if (!resetOnDisable) return;
    // Values go back to 0 but the parameters stay declared, so setup need not be repeated.
    for (auto& [name, parameter] : parameters_) parameter.value = 0;
    current_.clear();
    if (!default_state_.empty()) Enter(default_state_, 0);
}

}  // namespace engine
