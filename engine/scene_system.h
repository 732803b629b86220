#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/async_operation.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace engine {

class Engine;
class GameObject;

struct SceneData {
    int handle = 0;
    std::string name;
    int build_index = -1;
    std::vector<std::unique_ptr<GameObject>> roots;
};

// The loaded scenes, scene switching and the build scope in which builders make objects without
// waking them.
class SceneSystem {
public:
    explicit SceneSystem(Engine& engine);
    ~SceneSystem();

    SceneData& active() { return *active_; }
    SceneData& persistent() { return *persistent_; }
    SceneData* Find(int handle);
    const SceneData* Find(int handle) const;
    Scene ToScene(const SceneData& data) const { return {data.handle, data.name, data.build_index}; }
    std::vector<const SceneData*> loaded() const;

    // Where a new root object goes: the scene being built, else the active scene.
    SceneData& TargetForNewObjects();
    void AddRoot(std::unique_ptr<GameObject> root, SceneData& scene, int index = -1);
    std::unique_ptr<GameObject> DetachRoot(GameObject& root);
    std::vector<std::unique_ptr<GameObject>>* ContainerOf(GameObject& go);

    // Objects created between BeginBuild and the matching EndBuild are woken together at the end.
    void BeginBuild();
    void EndBuild();
    bool building() const { return build_depth_ > 0; }
    void NoteBuilt(GameObject& go);

    struct Entry {
        std::string name;
        int build_index;
        SceneManager::Builder builder;
    };
    static std::vector<Entry>& registry();
    static int& async_load_frames();
    void RequestLoad(const Entry& entry, AsyncOperationPtr op);
    // The frame's scene step: loads progress and a ready load switches the scene.
    void Step();
    // Destroys every object of every scene (engine shutdown).
    void Shutdown();
    void MakePersistent(GameObject& root);

private:
    struct Request {
        Entry entry;
        AsyncOperationPtr op;  // null for a synchronous load
        int frames_loaded = 0;
    };
    void Switch(const Entry& entry, const AsyncOperationPtr& op);
    void DestroyRoots(SceneData& scene);

    Engine& engine_;
    std::vector<std::unique_ptr<SceneData>> scenes_;
    SceneData* active_ = nullptr;
    SceneData* persistent_ = nullptr;
    SceneData* build_target_ = nullptr;
    int next_handle_ = 1;
    int build_depth_ = 0;
    std::vector<ObjectId> built_;
    std::deque<Request> requests_;
};

}  // namespace engine
