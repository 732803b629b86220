/*
 * Answers questions about a scene by looking up its handle in the current engine on each call, so
 * with no engine or no such scene the answers are false, 0 and an empty list.
 */
#include "engine/scene.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_system.h"

namespace engine {

bool Scene::isLoaded() const {
    Engine* engine = Engine::CurrentOrNull();
    return engine && handle_ != 0 && engine->scenes().Find(handle_) != nullptr;
}

int Scene::rootCount() const {
    Engine* engine = Engine::CurrentOrNull();
    const SceneData* data = engine ? engine->scenes().Find(handle_) : nullptr;
    return data ? static_cast<int>(data->roots.size()) : 0;
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
    std::vector<Ref<GameObject>> out;
    Engine* engine = Engine::CurrentOrNull();
    const SceneData* data = engine ? engine->scenes().Find(handle_) : nullptr;
    // Fills a separate list, so callers can loop over it while the scene's own roots change.
    if (data)
        for (const auto& root : data->roots) out.emplace_back(root.get());
    return out;
}

}  // namespace engine
