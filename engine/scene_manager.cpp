/*
 * Resolves a scene name or build index against the static registry and passes the entry to the
 * current engine's SceneSystem, which queues it, so a load call returns before anything switches.
 * Registration touches only the registry, while loading and the scene getters go through
 * Engine::Current().
 */
#include "engine/scene_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_system.h"

namespace engine {

namespace {

// The pointer leads into the registry vector, so it holds only until the next Register or
// Unregister; Request uses it at once.
const SceneSystem::Entry* ByName(std::string_view name) {
    for (const auto& e : SceneSystem::registry())
        if (e.name == name) return &e;
    return nullptr;
}

const SceneSystem::Entry* ByIndex(int index) {
    for (const auto& e : SceneSystem::registry())
        if (e.build_index == index) return &e;
    return nullptr;
}

std::string Quoted(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += '"';
    out += name;
    out += '"';
    return out;
}

// Returns null both for an unknown scene and for a synchronous load; SceneSystem tells the two
// kinds of load apart by whether op is set.
AsyncOperationPtr Request(const SceneSystem::Entry* entry, const std::string& what, bool async) {
    if (!entry) {
        Log::error("scene " + what + " is not registered; nothing loaded");
        return nullptr;
    }
    AsyncOperationPtr op = async ? std::make_shared<AsyncOperation>() : nullptr;
    Engine::Current().scenes().RequestLoad(*entry, op);
    return op;
}

}  // namespace

void SceneManager::Register(std::string name, int build_index, Builder builder) {
    auto& reg = SceneSystem::registry();
    // Matches on either key, so one call can drop two entries: with "a" at 0 and "b" at 1,
    // registering "a" at 1 removes both.
    std::erase_if(reg, [&](const SceneSystem::Entry& e) { return e.name == name || e.build_index == build_index; });
    reg.push_back({std::move(name), build_index, std::move(builder)});
    std::sort(reg.begin(), reg.end(), [](const auto& a, const auto& b) { return a.build_index < b.build_index; });
}

void SceneManager::Unregister(std::string_view name) {
    std::erase_if(SceneSystem::registry(), [&](const SceneSystem::Entry& e) { return e.name == name; });
}

bool SceneManager::IsRegistered(std::string_view name) { return ByName(name) != nullptr; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(SceneSystem::registry().size()); }

void SceneManager::LoadScene(std::string_view name) { Request(ByName(name), Quoted(name), false); }

void SceneManager::LoadScene(int build_index) {
    Request(ByIndex(build_index), "index " + std::to_string(build_index), false);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name) {
    return Request(ByName(name), Quoted(name), true);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int build_index) {
    return Request(ByIndex(build_index), "index " + std::to_string(build_index), true);
}

Scene SceneManager::GetActiveScene() {
    auto& scenes = Engine::Current().scenes();
    return scenes.ToScene(scenes.active());
}

Scene SceneManager::GetPersistentScene() {
    auto& scenes = Engine::Current().scenes();
    return scenes.ToScene(scenes.persistent());
}

// At least 1, so an asynchronous load reports progress before it switches. Step reads the setting
// anew, so pending loads follow a change too.
void SceneManager::SetAsyncLoadFrames(int frames) { SceneSystem::async_load_frames() = std::max(1, frames); }

}  // namespace engine
