/*
 * Builds the engine's descriptor of a component class from the static type T alone: name, copy
 * function and flags for the per-frame callbacks it overrides.
 */
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/behaviour.h"
#include "engine/component_type.h"

namespace engine {

namespace detail {

// A class overrides a callback when naming it through the class gives a member of another class
// than Behaviour.
template <typename T>
constexpr bool overrides_update() {
    // An override in a class between Behaviour and T counts too. Update must be accessible here
    // and not overloaded, or this doesn't compile.
    if constexpr (std::is_base_of_v<Behaviour, T>) return !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
    return false;
}
template <typename T>
constexpr bool overrides_late_update() {
    if constexpr (std::is_base_of_v<Behaviour, T>)
        return !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    return false;
}
template <typename T>
constexpr bool overrides_fixed_update() {
    if constexpr (std::is_base_of_v<Behaviour, T>)
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
    return false;
}

template <typename T>
std::unique_ptr<Component> clone_component(const Component& original) {
    // A class that can't be copied still gets a descriptor, but its clone function returns null.
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::unique_ptr<Component>(new T(static_cast<const T&>(original)));
    } else {
        return nullptr;
    }
}

}  // namespace detail

template <typename T>
const ComponentType& ComponentTypeOf() {
    // Built once per T on first use, so the returned reference stays valid.
    static const ComponentType type{DemangledTypeName(typeid(T).name()), &detail::clone_component<T>,
                                    detail::overrides_update<T>(), detail::overrides_late_update<T>(),
                                    detail::overrides_fixed_update<T>()};
    return type;
}

}  // namespace engine
