#pragma once

#include <vector>

#include "engine/ref.h"

namespace engine {

class Rigidbody2D;

// The enabled 2D bodies, stepped after FixedUpdate in each fixed step.
class PhysicsSystem {
public:
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Step(float dt);

private:
    std::vector<Ref<Rigidbody2D>> bodies_;
};

}  // namespace engine
