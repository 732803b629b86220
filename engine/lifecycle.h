#pragma once

#include <exception>
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

class Engine;

// The lifecycle rules in one place. Callbacks follow from comparing what a component should be
// (awake, enabled) with what it has been told, so every path (SetActive, SetParent, SetEnabled,
// AddComponent, the end of a build, destruction) goes through the same few functions.
class Lifecycle {
public:
    // Recomputes activeInHierarchy below `go` and delivers the callbacks that follow.
    static void RefreshActive(GameObject& go);
    // Delivers what one object's components are owed (no descent).
    static void SyncObject(GameObject& go);
    static void SyncComponent(Component& component);
    static void SetEnabled(Behaviour& behaviour, bool enabled);
    static void RunPendingStarts(Engine& engine);
    // Takes effect now: OnDisable and OnDestroy children first, then the objects are freed.
    static void DestroyNow(Object& object);
    static void BroadcastFocus(Engine& engine, bool has_focus);
    static void BroadcastPause(Engine& engine, bool paused);

    // Runs one callback of a component; an exception is logged with the component and the callback.
    template <typename F>
    static void Safe(const Component& component, const char* callback, F&& body) {
        try {
            body();
        } catch (const std::exception& e) {
            ReportFailure(component, callback, e.what());
        } catch (...) {
            ReportFailure(component, callback, "unknown exception");
        }
    }
    static void ReportFailure(const Component& component, const char* callback, const std::string& what);

private:
    static void Broadcast(Engine& engine, const char* callback, const std::function<void(Behaviour&)>& call);
    static void UpdateFlags(GameObject& go, bool parent_active);
    static void DestroyGameObject(GameObject& go);
    static void DestroyComponent(Component& component);
};

}  // namespace engine
