#pragma once

#include "engine/object.h"
#include "engine/ref.h"

namespace engine {

// The rule of long-lived managers: the first live instance keeps its place, and a newcomer destroys
// its own object. An instance whose object is gone counts as absent, so the next one takes over.
// Returns true when `self` holds the place (it is stored in `instance`).
template <typename T>
bool ClaimFirstInstance(Ref<T>& instance, T* self) {
    if (instance && instance.get() != self) {
        Destroy(self->gameObject());
        return false;
    }
    instance = self;
    return true;
}

}  // namespace engine
