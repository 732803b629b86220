/*
 * Owns the scenes and their root objects, and turns queued load requests into scene switches. Step
 * advances the queue; Switch destroys the active scene, runs the builder inside a build scope and
 * wakes the result in EndBuild. A root belongs to its scene's list and a deeper object to its
 * parent's transform, so a root changes scene by DetachRoot followed by AddRoot, which also
 * updates the scene handle of its subtree.
 */
#include "engine/scene_system.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/scene_changes.h"

namespace engine {

// Handles start at 1 because 0 marks an invalid Scene: the persistent scene gets 1 and the first,
// unnamed active scene 2. Both exist from here on, so active() has something to return before any
// load.
SceneSystem::SceneSystem(Engine& engine) : engine_(engine) {
    auto persistent = std::make_unique<SceneData>();
    persistent->handle = next_handle_++;
    persistent->name = "DontDestroyOnLoad";
    persistent_ = persistent.get();
    auto first = std::make_unique<SceneData>();
    first->handle = next_handle_++;
    active_ = first.get();
    scenes_.push_back(std::move(first));
    scenes_.push_back(std::move(persistent));
}

SceneSystem::~SceneSystem() = default;

std::vector<SceneSystem::Entry>& SceneSystem::registry() {
    static std::vector<Entry> entries;
    return entries;
}

int& SceneSystem::async_load_frames() {
    static int frames = 3;
    return frames;
}

SceneData* SceneSystem::Find(int handle) {
    for (auto& s : scenes_)
        if (s->handle == handle) return s.get();
    return nullptr;
}

const SceneData* SceneSystem::Find(int handle) const {
    for (const auto& s : scenes_)
        if (s->handle == handle) return s.get();
    return nullptr;
}

std::vector<const SceneData*> SceneSystem::loaded() const { return {active_, persistent_}; }

SceneData& SceneSystem::TargetForNewObjects() { return build_target_ ? *build_target_ : *active_; }

void SceneSystem::AddRoot(std::unique_ptr<GameObject> root, SceneData& scene, int index) {
    int handle = scene.handle;
    root->VisitSubtree(true, [handle](const GameObject& go) {
        const_cast<GameObject&>(go).scene_handle_ = handle;
        return true;
    });
    if (index < 0 || index >= static_cast<int>(scene.roots.size()))
        scene.roots.push_back(std::move(root));
    else
        scene.roots.insert(scene.roots.begin() + index, std::move(root));
    SceneChanges::MarkStructure();
}

// Null when the object is not a root of any scene. Otherwise the caller owns it, still stamped
// with the old scene handle until AddRoot.
std::unique_ptr<GameObject> SceneSystem::DetachRoot(GameObject& root) {
    for (auto& s : scenes_) {
        auto it = std::find_if(s->roots.begin(), s->roots.end(), [&](const auto& p) { return p.get() == &root; });
        if (it != s->roots.end()) {
            auto owned = std::move(*it);
            s->roots.erase(it);
            SceneChanges::MarkStructure();
            return owned;
        }
    }
    return nullptr;
}

// For a child object this is still the root list of its scene, which does not contain it, so
// callers check for a parent first.
std::vector<std::unique_ptr<GameObject>>* SceneSystem::ContainerOf(GameObject& go) {
    SceneData* s = Find(go.scene_handle_);
    return s ? &s->roots : nullptr;
}

void SceneSystem::BeginBuild() { ++build_depth_; }

// Kept as an id, since the object may be destroyed before EndBuild, which skips ids that no longer
// resolve.
void SceneSystem::NoteBuilt(GameObject& go) { built_.push_back(go.id()); }

void SceneSystem::EndBuild() {
    if (--build_depth_ > 0) return;
    // Emptied before anything wakes, so a build scope opened by waking code starts its own list.
    auto built = std::move(built_);
    built_.clear();
    std::vector<GameObject*> objects;
    for (ObjectId id : built)
        if (auto* go = dynamic_cast<GameObject*>(ObjectDB::Lookup(id))) objects.push_back(go);
    // Cleared on all objects before the first one wakes, so a waking parent meets no child still
    // marked as building.
    for (GameObject* go : objects) go->building_ = false;
    // Wake each built hierarchy from its topmost built object, parent first.
    std::vector<Ref<GameObject>> tops;
    for (GameObject* go : objects) {
        // Climbs to the very top, past ancestors that were not built here. For a built chain A > B
        // > C only A keeps top == go and is woken directly.
        GameObject* top = go;
        for (GameObject* p = go->parent_object(); p; p = p->parent_object())
            if (std::find(objects.begin(), objects.end(), p) != objects.end()) top = p;
        if (top == go) tops.emplace_back(go);
    }
    for (auto& top : tops)
        if (GameObject* go = top.get()) Lifecycle::RefreshActive(*go);
}

void SceneSystem::RequestLoad(const Entry& entry, AsyncOperationPtr op) { requests_.push_back({entry, std::move(op), 0}); }

void SceneSystem::Step() {
    const int frames = async_load_frames();
    // Every waiting asynchronous load advances, not just the head. With 3 frames the reports are
    // 0.3, 0.6 and 0.9, and the switch can follow in the same step as the last.
    for (auto& r : requests_)
        if (r.op && r.frames_loaded < frames) {
            ++r.frames_loaded;
            r.op->SetProgress(0.9f * static_cast<float>(r.frames_loaded) / static_cast<float>(frames));
        }
    // Strictly in request order: a head that is not ready also holds back synchronous loads behind
    // it.
    while (!requests_.empty()) {
        Request& head = requests_.front();
        if (head.op && (head.frames_loaded < frames || !head.op->allowSceneActivation())) break;
        // Taken off the queue first, because the builder or a sceneLoaded handler may request
        // another load. A synchronous one is then served by this same loop.
        Request r = std::move(head);
        requests_.pop_front();
        Switch(r.entry, r.op);
    }
}

void SceneSystem::DestroyRoots(SceneData& scene) {
    // Works on a copy, since destroying a root may change the list or take other roots with it.
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : scene.roots) roots.emplace_back(root.get());
    for (auto& r : roots)
        if (GameObject* go = r.get()) Lifecycle::DestroyNow(*go);
}

void SceneSystem::Switch(const Entry& entry, const AsyncOperationPtr& op) {
    SceneChanges::MarkStructure();
    DestroyRoots(*active_);
    // active_ dangles from here until it is set to the new scene, so nothing in between may use
    // it.
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == active_; });
    auto next = std::make_unique<SceneData>();
    next->handle = next_handle_++;
    next->name = entry.name;
    next->build_index = entry.build_index;
    active_ = next.get();
    scenes_.insert(scenes_.begin(), std::move(next));

    SceneData* previous_target = build_target_;
    build_target_ = active_;
    BeginBuild();
    // A builder that fails with a std::exception leaves a partial scene: what it made so far is
    // still woken, sceneLoaded is raised and the operation finishes.
    try {
        if (entry.builder) entry.builder();
    } catch (const std::exception& e) {
        Log::error("building scene \"" + entry.name + "\" failed: " + e.what());
    }
    build_target_ = previous_target;
    EndBuild();

    Scene scene = ToScene(*active_);
    SceneManager::sceneLoaded.Raise(scene, LoadSceneMode::Single);
    if (op) op->Finish();
}

// Acts on roots only: for a child DetachRoot finds nothing and the object stays where it is.
void SceneSystem::MakePersistent(GameObject& root) {
    if (root.scene_handle_ == persistent_->handle) return;
    auto owned = DetachRoot(root);
    if (owned) AddRoot(std::move(owned), *persistent_);
}

void SceneSystem::Shutdown() {
    requests_.clear();
    DestroyRoots(*active_);
    DestroyRoots(*persistent_);
}

}  // namespace engine
