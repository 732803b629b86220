#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component_type.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a GameObject. Components are added with GameObject::AddComponent<T>() and
// removed with Destroy(component). Game components derive from Behaviour.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return game_object_; }
    Transform* transform() const;
    std::string name() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    const ComponentType& componentType() const { return *type_; }

    // Lookups on this component's object, as GameObject's.
    template <typename T>
    Ref<T> GetComponent() const;
    template <typename T>
    std::vector<Ref<T>> GetComponents() const;
    template <typename T>
    Ref<T> GetComponentInChildren(bool include_inactive = false) const;
    template <typename T>
    std::vector<Ref<T>> GetComponentsInChildren(bool include_inactive = false) const;
    template <typename T>
    Ref<T> GetComponentInParent(bool include_inactive = false) const;

protected:
    Component() = default;
    // Copies for Instantiate keep the fields of the derived class and none of the engine's state.
    Component(const Component& other) : Object(other) {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Instantiator;
    GameObject* game_object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool destroying_ = false;
};

}  // namespace engine
