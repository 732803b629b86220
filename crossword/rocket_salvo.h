#pragma once

#include <functional>
#include <vector>

#include "engine/core.h"
#include "engine/instantiate.h"
#include "engine/routine/routine.h"

namespace quabon {

// The rocket ability's salvo, the same on the crossword board and the match board.

// Up to three rockets, one for each hidden cell, made at `at` under `parent`.
std::vector<engine::Ref<engine::GameObject>> MakeRocketSalvo(const engine::PrefabRef& prefab, std::size_t hidden_cells,
                                                              engine::Vector3 at, engine::Transform* parent);
// Sends them off 0.3 s apart, each aimed by `aim` as it goes, with the launch sound; then `done`.
engine::Routine FlyRocketSalvo(std::vector<engine::Ref<engine::GameObject>> rockets,
                               std::function<void(engine::GameObject&)> aim, std::function<void()> done);

}  // namespace quabon
