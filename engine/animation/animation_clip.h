#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/operation_table.h"

namespace engine {

class GameObject;

// An event on a clip's timeline: at `time` seconds it calls the named operation on the components of
// the animator's object that have one.
struct AnimationEvent {
    float time = 0;
    std::string operation;
    OperationArg argument;
};

// A clip: a length, whether it loops, its events, and optionally a sampler that poses the object at a
// time (what curves do in the original engine).
struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::function<void(GameObject& object, float time)> sample;
};
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace engine
