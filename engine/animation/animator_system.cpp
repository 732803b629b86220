/*
 * Keeps a list of animators without duplicates and advances those that are active and enabled.
 */
#include "engine/animation/animator_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/lifecycle.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
    Ref<Animator> ref(&animator);
    if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) animators_.push_back(ref);
}

void AnimatorSystem::Remove(Animator& animator) {
    Ref<Animator> ref(&animator);
    // Also sweeps out references to destroyed animators.
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return r == ref || !r; });
}

void AnimatorSystem::Update(float delta) {
    // Animation events can enable or disable animators and so change animators_, so the loop walks
    // a copy and checks each entry again.
    auto snapshot = animators_;
    for (auto& r : snapshot)
        if (Animator* a = r.get(); a && a->isActiveAndEnabled())
            Lifecycle::Safe(*a, "animation", [&] { a->Advance(a->unscaled_time ? Engine::Current().time().unscaled_delta : delta); });
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace engine
