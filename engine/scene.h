#pragma once

#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

class GameObject;

// A loaded scene, by value, as the original engine hands it out. It stays comparable after the scene
// is unloaded; then isLoaded() is false and it has no roots.
class Scene {
public:
    Scene() = default;
    Scene(int handle, std::string name, int build_index)
        : handle_(handle), name_(std::move(name)), build_index_(build_index) {}

    const std::string& name() const { return name_; }
    int buildIndex() const { return build_index_; }
    int handle() const { return handle_; }
    bool IsValid() const { return handle_ != 0; }
    bool isLoaded() const;
    int rootCount() const;
    std::vector<Ref<GameObject>> GetRootGameObjects() const;

    bool operator==(const Scene& other) const { return handle_ == other.handle_; }

private:
    int handle_ = 0;
    std::string name_;
    int build_index_ = -1;
};

enum class LoadSceneMode { Single, Additive };

}  // namespace engine
