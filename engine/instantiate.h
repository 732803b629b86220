#pragma once

#include "engine/game_object.h"
#include "engine/math/vector.h"
#include "engine/resources.h"

namespace engine {

// Instantiate builds a prefab, or copies an existing object with its children and components (the
// copies' references into the copied hierarchy point at the copies). The new root is named with
// "(Clone)" appended, placed at the root of the active scene or under `parent`, and woken as a whole
// once it is complete. With a parent and no position, the local pose is kept unless
// world_position_stays; with a position, that is its world position.
Ref<GameObject> Instantiate(const PrefabRef& prefab);
Ref<GameObject> Instantiate(const PrefabRef& prefab, Transform* parent, bool world_position_stays = false);
Ref<GameObject> Instantiate(const PrefabRef& prefab, Vector3 position, float rotation_z, Transform* parent = nullptr);

Ref<GameObject> Instantiate(const GameObject* original);
Ref<GameObject> Instantiate(const GameObject* original, Transform* parent, bool world_position_stays = false);
Ref<GameObject> Instantiate(const GameObject* original, Vector3 position, float rotation_z,
                            Transform* parent = nullptr);

// A copy of the component's object, answering the copy's matching component.
template <typename T>
    requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const T* original, Transform* parent = nullptr, bool world_position_stays = false) {
    if (!original) return nullptr;
    auto copy = Instantiate(original->gameObject(), parent, world_position_stays);
    if (!copy) return nullptr;
    const auto& from = original->gameObject()->components();
    const auto& to = copy->components();
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].get() == original) return Ref<T>(static_cast<T*>(to[i].get()));
    return nullptr;
}

// Objects and components found by type among active objects of the loaded scenes.
template <typename T>
Ref<T> FindObjectOfType();
template <typename T>
std::vector<Ref<T>> FindObjectsOfType();

}  // namespace engine

#include "engine/engine.h"

namespace engine {

template <typename T>
Ref<T> FindObjectOfType() {
    Ref<T> found;
    Engine::Current().ForEachGameObject(false, [&](GameObject& go) {
        if (!found) found = go.GetComponent<T>();
        return !found;
    });
    return found;
}

template <typename T>
std::vector<Ref<T>> FindObjectsOfType() {
    std::vector<Ref<T>> out;
    Engine::Current().ForEachGameObject(false, [&](GameObject& go) {
        for (auto& c : go.GetComponents<T>()) out.push_back(c);
        return true;
    });
    return out;
}

}  // namespace engine
