#pragma once

#include <cstdint>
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
    // Kind bits a layer above the engine sets in its components' constructors, so that hot loops
    // can tell its kinds apart without RTTI and the engine can tell a drawn component's changes
    // (enabled, added, removed) from a game component's. Zero for plain components.
    std::uint8_t roles() const { return roles_; }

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
    Component(const Component& other) : Object(other), roles_(other.roles_) {}
    void AddRoles(std::uint8_t bits) { roles_ |= bits; }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Instantiator;
    GameObject* game_object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool destroying_ = false;
    std::uint8_t roles_ = 0;
};

}  // namespace engine
