/*
 * Builds game objects, takes them apart and looks them up by name, path or tag. Create hands
 * ownership to the scene system and answers a handle, while Attach adds a component to the
 * object's own list. Both end in Lifecycle, which decides from the active and building flags
 * whether callbacks such as Awake run. The lookups see active objects of the current engine.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_system.h"

namespace engine {

namespace {

// Cuts at slashes and drops empty parts, so "/A//B/" gives A and B, and "/" gives an empty list.
// The parts are views into `path` and live no longer than its text.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

}  // namespace

// The Transform is put in by hand at index 0, ahead of anything Attach appends; the destructor and
// Instantiate's copying both count on that position.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->game_object_ = this;
    t->type_ = &ComponentTypeOf<Transform>();
    components_.push_back(std::move(t));
}

// Leaves transform_ null and components_ empty; Instantiator::CopyNode fills them in.
GameObject::GameObject(const GameObject& other)
    : Object(other), name_(other.name_), tag_(other.tag_), active_self_(other.active_self_) {}

GameObject::~GameObject() {
    // Children first (they live in the Transform), then the other components, then the Transform.
    if (transform_) transform_->children_.clear();
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

Ref<GameObject> GameObject::Create(std::string name) {
    Engine& engine = Engine::Current();
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    SceneSystem& scenes = engine.scenes();
    if (scenes.building()) {
        // Set before RefreshActive below, which returns early for such an object, so Awake waits
        // until the build is over.
        raw->building_ = true;
        scenes.NoteBuilt(*raw);
    }
    scenes.AddRoot(std::move(go), scenes.TargetForNewObjects());
    Lifecycle::RefreshActive(*raw);
    return Ref<GameObject>(raw);
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component* raw = component.get();
    // Owner and type must be in place before SyncComponent, since it may run Awake at once.
    raw->game_object_ = this;
    raw->type_ = &type;
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) b->operations();  // a bad operation table fails here
    Lifecycle::SyncComponent(*raw);
}

void GameObject::SetActive(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    Lifecycle::RefreshActive(*this);
}

Scene GameObject::scene() const {
    const SceneData* data = Engine::Current().scenes().Find(scene_handle_);
    return data ? Scene(data->handle, data->name, data->build_index) : Scene();
}

GameObject* GameObject::parent_object() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

Ref<GameObject> GameObject::Find(std::string_view name) {
    Engine& engine = Engine::Current();
    if (name.find('/') != std::string_view::npos) {
        auto parts = SplitPath(name);
        if (parts.empty()) return nullptr;
        for (const Scene& scene : engine.loadedScenes())
            for (const auto& root : engine.RootsOf(scene)) {
                // A matching root that lacks the rest of the path does not end the search; another
                // root of the same name may have it. With "A/" the path is just A, and the root
                // itself is the answer.
                if (!root->activeInHierarchy() || root->name_ != parts[0]) continue;
                Transform* t = root->transform();
                for (std::size_t i = 1; t && i < parts.size(); ++i) t = t->Find(parts[i]);
                if (t && t->gameObject()->activeInHierarchy()) return Ref<GameObject>(t->gameObject());
            }
        return nullptr;
    }
    Ref<GameObject> found;
    engine.ForEachGameObject(false, [&](GameObject& go) {
        // The first match is kept even if the walk calls again after a false return.
        if (!found && go.name_ == name) found = &go;
        return !found;
    });
    return found;
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    Ref<GameObject> found;
    Engine::Current().ForEachGameObject(false, [&](GameObject& go) {
        if (!found && go.tag_ == tag) found = &go;
        return !found;
    });
    return found;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    Engine::Current().ForEachGameObject(false, [&](GameObject& go) {
        if (go.tag_ == tag) out.emplace_back(&go);
        return true;
    });
    return out;
}

}  // namespace engine
