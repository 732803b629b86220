#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Component;
class Behaviour;

// What the engine knows about one component class: its readable name, how to copy an instance
// (for Instantiate of an existing object), and which per-frame callbacks it overrides, so only
// those join the per-frame lists.
struct ComponentType {
    std::string name;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    bool update = false;
    bool late_update = false;
    bool fixed_update = false;
};

std::string DemangledTypeName(const char* mangled);

template <typename T>
const ComponentType& ComponentTypeOf();

}  // namespace engine
