#pragma once

#include <vector>

#include "engine/ref.h"

namespace engine {

class Animator;

// The animators of active objects, advanced together in the frame's animation step.
class AnimatorSystem {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Update(float delta);
    std::size_t size() const { return animators_.size(); }

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
