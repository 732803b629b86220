/*
 * Creates the rockets of one salvo, then launches them one by one from a coroutine that ends by
 * calling done.
 */
#include "crossword/rocket_salvo.h"

#include <algorithm>

#include "app/audio_manager_script.h"

namespace quabon {

std::vector<engine::Ref<engine::GameObject>> MakeRocketSalvo(const engine::PrefabRef& prefab, std::size_t hidden_cells,
                                                              engine::Vector3 at, engine::Transform* parent) {
    std::vector<engine::Ref<engine::GameObject>> rockets;
    // With 2 hidden cells this gives 2 rockets, with 5 it gives 3, and with none, or without a
    // prefab, the list is empty.
    const std::size_t n = std::min<std::size_t>(3, hidden_cells);
    for (std::size_t i = 0; i < n && prefab; ++i) rockets.push_back(engine::Instantiate(prefab, at, 0, parent));
    return rockets;
}

// The arguments are taken by value because the coroutine outlives its caller's statement;
// references could dangle across the waits.
engine::Routine FlyRocketSalvo(std::vector<engine::Ref<engine::GameObject>> rockets,
                               std::function<void(engine::GameObject&)> aim, std::function<void()> done) {
    for (auto& rocket : rockets) {
        // A rocket destroyed meanwhile is not aimed, but its sound and wait remain. The wait also
        // follows the last rocket, so three rockets reach done after about 0.9 s and an empty list
        // reaches it without waiting.
        if (rocket) aim(*rocket);
        if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayAbilities("Launch");
        co_await engine::WaitForSeconds{0.3f};
    }
    done();
}

}  // namespace quabon
