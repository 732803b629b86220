#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/async_operation.h"
#include "engine/event.h"
#include "engine/scene.h"

namespace engine {

// Scenes are built by code: each has a builder registered by name and build index. Loading replaces
// every object of the active scene except those kept with DontDestroyOnLoad. A synchronous load
// takes effect at the scene-switch step of the current frame (after end-of-frame destruction); an
// asynchronous load reports progress over a few frames and then switches the same way. At the switch:
// the old scene's objects are disabled and destroyed, the builder runs, the new objects are awoken
// and enabled, sceneLoaded is raised, and then the asynchronous operation reports done. Their Start
// comes before their first Update, in the next frame.
class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registering a name or index again replaces the earlier builder.
    static void Register(std::string name, int build_index, Builder builder);
    static void Unregister(std::string_view name);
    static bool IsRegistered(std::string_view name);
    static int sceneCountInBuildSettings();

    // An unknown name or index logs an error and loads nothing.
    static void LoadScene(std::string_view name);
    static void LoadScene(int build_index);
    static AsyncOperationPtr LoadSceneAsync(std::string_view name);
    static AsyncOperationPtr LoadSceneAsync(int build_index);

    static Scene GetActiveScene();
    // The scene that holds objects kept across loads ("DontDestroyOnLoad").
    static Scene GetPersistentScene();

    // How many frames an asynchronous load spends loading before it can switch (default 3).
    static void SetAsyncLoadFrames(int frames);

    // Raised after each load with the new scene.
    static inline Event<Scene, LoadSceneMode> sceneLoaded;
};

}  // namespace engine
