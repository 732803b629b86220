#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/component_type_of.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace engine {

class Scene;

// A scene object: name, tag, active flag, a Transform (always its first component, holding the
// hierarchy) and components. Created with GameObject::Create, Instantiate, or by a scene builder.
class GameObject final : public Object {
public:
    // A new active object at the root of the active scene (or of the scene being built).
    static Ref<GameObject> Create(std::string name = "New Game Object");
    ~GameObject() override;

    std::string name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return active_self_; }
    // Active with all its parents.
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene scene() const;

    // Adds a component built from the arguments. On an active object it is awoken and enabled at
    // once (unless the object is being built by a builder, which wakes everything at the end).
    template <typename T, typename... Args>
    Ref<T> AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), ComponentTypeOf<T>());
        return Ref<T>(raw);
    }

    template <typename T>
    Ref<T> GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
        return nullptr;
    }
    template <typename T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
        return out;
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <typename T>
    Ref<T> GetComponentInChildren(bool include_inactive = false) const {
        Ref<T> found;
        VisitSubtree(include_inactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <typename T>
    std::vector<Ref<T>> GetComponentsInChildren(bool include_inactive = false) const {
        std::vector<Ref<T>> out;
        VisitSubtree(include_inactive, [&](const GameObject& go) {
            for (auto& r : go.GetComponents<T>()) out.push_back(r);
            return true;
        });
        return out;
    }
    // This object first, then its parents up to the root.
    template <typename T>
    Ref<T> GetComponentInParent(bool include_inactive = false) const {
        for (const GameObject* go = this; go; go = go->parent_object())
            if (include_inactive || go->activeInHierarchy())
                if (auto r = go->GetComponent<T>()) return r;
        return nullptr;
    }

    // Finds among active objects of every loaded scene. A name with "/" is a path from a root.
    static Ref<GameObject> Find(std::string_view name);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static Ref<GameObject> FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    // Engine side.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    GameObject* parent_object() const;
    int scene_handle() const { return scene_handle_; }
    bool being_built() const { return building_; }
    // Visits this object and its descendants in hierarchy order; `visit` returns false to skip the
    // children of the object it was given. Must not change the hierarchy while it runs.
    template <typename F>
    void VisitSubtree(bool include_inactive, F&& visit) const {
        if (!include_inactive && !active_in_hierarchy_) return;
        if (!visit(*this)) return;
        for (const auto& child : transform_->children()) child->VisitSubtree(include_inactive, visit);
    }

private:
    friend class Lifecycle;
    friend class Instantiator;
    friend class SceneSystem;
    friend class Transform;
    friend class Engine;
    explicit GameObject(std::string name);
    GameObject(const GameObject& other);  // name, tag and active flag; the rest is copied by Instantiate
    void Attach(std::unique_ptr<Component> component, const ComponentType& type);

    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool building_ = false;
    bool destroying_ = false;
    int scene_handle_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
Ref<T> Component::GetComponent() const {
    return game_object_->GetComponent<T>();
}
template <typename T>
std::vector<Ref<T>> Component::GetComponents() const {
    return game_object_->GetComponents<T>();
}
template <typename T>
Ref<T> Component::GetComponentInChildren(bool include_inactive) const {
    return game_object_->GetComponentInChildren<T>(include_inactive);
}
template <typename T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool include_inactive) const {
    return game_object_->GetComponentsInChildren<T>(include_inactive);
}
template <typename T>
Ref<T> Component::GetComponentInParent(bool include_inactive) const {
    return game_object_->GetComponentInParent<T>(include_inactive);
}

}  // namespace engine
