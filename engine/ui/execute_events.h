#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"

namespace ui {

// Finding and calling event handlers on objects, as the original toolkit's event execution does.
class ExecuteEvents {
public:
    // Whether the object has an enabled component implementing Handler.
    template <typename Handler>
    static bool CanHandle(const engine::GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (const auto& c : go->components())
            if (dynamic_cast<Handler*>(c.get()) && enabled(c.get())) return true;
        return false;
    }

    // The object itself or its nearest parent that can handle the event.
    template <typename Handler>
    static engine::GameObject* GetEventHandler(engine::GameObject* go) {
        for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Calls every handler on the object; true when there was one.
    template <typename Handler, typename F>
    static bool Execute(engine::GameObject* go, F&& call) {
        if (!CanHandle<Handler>(go)) return false;
        // Handlers may add or remove components; call the ones present now that are still alive.
        std::vector<engine::Ref<engine::Component>> targets;
        for (const auto& c : go->components())
            if (dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
        for (auto& ref : targets) {
            engine::Component* c = ref.get();
            if (!c || !enabled(c) || !go->activeInHierarchy()) continue;
            call(*dynamic_cast<Handler*>(c));
        }
        return true;
    }

    // Sends to the nearest object at or above `go` that can handle it; returns that object.
    template <typename Handler, typename F>
    static engine::GameObject* ExecuteHierarchy(engine::GameObject* go, F&& call) {
        engine::GameObject* target = GetEventHandler<Handler>(go);
        if (target) Execute<Handler>(target, call);
        return target;
    }

private:
    static bool enabled(const engine::Component* c) {
        auto* b = dynamic_cast<const engine::Behaviour*>(c);
        return !b || b->enabled();
    }
};

}  // namespace ui
