/*
 * Keeps behaviours' callbacks in step with the flags on them and their objects. A change of
 * activity first updates flags over the subtree, then SyncComponent compares them with what was
 * already delivered (awoken_, enable_delivered_) and runs what is due. Destruction sets
 * destroying_ and takes the same route before OnDestroy and freeing. Starts are queued on enabling
 * and run later by RunPendingStarts. Callbacks may destroy or add objects, so the loops around
 * them hold Refs and check them again.
 */
#include "engine/lifecycle.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/routine/invoke_scheduler.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene_changes.h"
#include "engine/scene_system.h"
#include "engine/update_lists.h"

namespace engine {

namespace {

// The subtree in hierarchy order, as handles: callbacks may change the hierarchy meanwhile.
std::vector<Ref<GameObject>> Snapshot(GameObject& go) {
    std::vector<Ref<GameObject>> out;
    // Inactive objects are included: once UpdateFlags has switched a subtree off, those are the
    // ones still owed OnDisable.
    go.VisitSubtree(true, [&](const GameObject& g) {
        out.emplace_back(&g);
        return true;
    });
    return out;
}

}  // namespace

void Lifecycle::ReportFailure(const Component& component, const char* callback, const std::string& what) {
    Log::error(component.componentType().name + "." + callback + " on \"" + component.name() + "\": " + what);
}

// Sets flags without running callbacks, so the first callback already sees the whole subtree in
// its new state. An inactive parent turns its children off whatever their own active_self_ says.
void Lifecycle::UpdateFlags(GameObject& go, bool parent_active) {
    go.active_in_hierarchy_ = go.active_self_ && parent_active && !go.destroying_;
    for (const auto& child : go.transform_->children_) UpdateFlags(*child, go.active_in_hierarchy_);
}

void Lifecycle::RefreshActive(GameObject& go) {
    bool was_active = go.active_in_hierarchy_;
    GameObject* parent = go.parent_object();
    UpdateFlags(go, parent ? parent->active_in_hierarchy_ : true);
    SceneChanges::MarkStructure();
    // While building, the flags are kept up to date but callbacks are held back.
    if (go.building_) return;
    auto subtree = Snapshot(go);
    if (go.active_in_hierarchy_ || !was_active) {
        // Activation (or a no-op) parent first.
        for (auto& r : subtree)
            if (GameObject* g = r.get()) SyncObject(*g);
    } else {
        for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
            if (GameObject* g = it->get()) SyncObject(*g);
    }
}

void Lifecycle::SyncObject(GameObject& go) {
    Ref<GameObject> self(&go);
    // The size is read anew and the Ref checked on each pass, as a callback may add components or
    // destroy the object.
    for (std::size_t i = 0; self && i < go.components_.size(); ++i) SyncComponent(*go.components_[i]);
}

void Lifecycle::SyncComponent(Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    GameObject* go = b->gameObject();
    Ref<Behaviour> self(b);
    // A function rather than a stored value: Awake may deactivate or destroy the object, so the
    // answer is needed again afterwards.
    auto active = [&] { return self && go->active_in_hierarchy_ && !go->building_ && !b->destroying_; };
    if (active() && !b->awoken_) {
        // Marked before the call, so a nested sync from inside Awake does not run it twice.
        // enabled_ plays no part here: a disabled behaviour on an active object gets Awake but
        // neither OnEnable nor Start.
        b->awoken_ = true;
        Safe(*b, "Awake", [&] { b->Awake(); });
    }
    if (!self) return;
    bool want_enabled = active() && b->enabled_;
    Engine& engine = Engine::Current();
    if (want_enabled && !b->enable_delivered_) {
        // Recorded before OnEnable runs, so that if the callback disables the behaviour, the
        // nested sync sees it as enabled and delivers OnDisable.
        b->enable_delivered_ = true;
        if (b->roles_) SceneChanges::MarkStructure();
        engine.updateLists().Add(*b);
        // start_queued_ keeps a behaviour that is switched off and on before its first Start from
        // being queued twice.
        if (!b->started_ && !b->start_queued_) {
            b->start_queued_ = true;
            engine.updateLists().pending_starts.emplace_back(b);
        }
        Safe(*b, "OnEnable", [&] { b->OnEnable(); });
    } else if (!want_enabled && b->enable_delivered_) {
        b->enable_delivered_ = false;
        if (b->roles_) SceneChanges::MarkStructure();
        engine.updateLists().Remove(*b);
        Safe(*b, "OnDisable", [&] { b->OnDisable(); });
    }
    // Setting enabled_ to false does not stop routines; an inactive object or destruction does.
    if (self && b->routine_count_ > 0 && (!go->active_in_hierarchy_ || b->destroying_))
        engine.routines().StopAll(*b);
}

void Lifecycle::SetEnabled(Behaviour& behaviour, bool enabled) {
    if (behaviour.enabled_ == enabled) return;
    behaviour.enabled_ = enabled;
    SyncComponent(behaviour);
}

void Lifecycle::RunPendingStarts(Engine& engine) {
    auto& pending = engine.updateLists().pending_starts;
    for (int round = 0; round < 8 && !pending.empty(); ++round) {
        // The batch is moved out because Start may enable more behaviours, which append to pending
        // and get the next round. If each Start enables one further behaviour, eight run in this
        // call and the ninth stays queued.
        auto batch = std::move(pending);
        pending.clear();
        for (auto& r : batch) {
            Behaviour* b = r.get();
            if (!b) continue;
            b->start_queued_ = false;
            if (b->started_ || !b->enable_delivered_) continue;  // queued again when next enabled
            b->started_ = true;
            Safe(*b, "Start", [&] { b->Start(); });
        }
    }
}

void Lifecycle::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObject(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        DestroyComponent(*c);
    }
}

void Lifecycle::DestroyGameObject(GameObject& go) {
    // A callback that destroys this object or a descendant again ends here, since the whole
    // subtree is marked below before callbacks run.
    if (go.destroying_) return;
    auto subtree = Snapshot(go);
    for (auto& r : subtree) r->destroying_ = true;
    UpdateFlags(go, false);
    SceneChanges::MarkStructure();
    Engine& engine = Engine::Current();
    // Children first: OnDisable, then OnDestroy of what was awoken.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = it->get();
        if (!g) continue;
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            c.destroying_ = true;
            SyncComponent(c);
        }
    }
    // A second pass, so OnDisable has been delivered across the subtree before the first
    // OnDestroy.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = it->get();
        if (!g) continue;
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(g->components_[i].get());
            if (!b) continue;
            engine.invokes().Cancel(*b);
            if (b->routine_count_ > 0) engine.routines().StopAll(*b);
            // A behaviour whose object was never active was not awoken and gets no OnDestroy.
            if (b->awoken_) Safe(*b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    // Free: detach from the parent or the scene; the destructors release every id below.
    if (Transform* parent = go.transform_->parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &go; });
        if (it != siblings.end()) {
            // Taken out of the list first, so the destructors run when the parent no longer holds
            // the object.
            auto owned = std::move(*it);
            siblings.erase(it);
            owned.reset();
        }
    } else {
        auto owned = engine.scenes().DetachRoot(go);
        owned.reset();
    }
    SceneChanges::MarkStructure();
}

void Lifecycle::DestroyComponent(Component& component) {
    if (component.destroying_) return;
    GameObject* go = component.gameObject();
    if (&component == go->transform_) {
        Log::error("a Transform cannot be destroyed; destroy its GameObject instead (" + go->name() + ")");
        return;
    }
    component.destroying_ = true;
    if (component.roles_) SceneChanges::MarkStructure();
    SyncComponent(component);
    Engine& engine = Engine::Current();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        engine.invokes().Cancel(*b);
        if (b->routine_count_ > 0) engine.routines().StopAll(*b);
        if (b->awoken_) Safe(*b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    auto& list = go->components_;
    // Searched for after the callbacks, which may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        auto owned = std::move(*it);
        list.erase(it);
    }
    if (go->transform_) SceneChanges::MarkStructure();
}

void Lifecycle::Broadcast(Engine& engine, const char* callback, const std::function<void(Behaviour&)>& call) {
    std::vector<GameObject*> all;
    engine.CollectHierarchy(false, all);
    std::vector<Ref<Behaviour>> targets;
    for (GameObject* go : all)
        for (auto& b : go->GetComponents<Behaviour>()) targets.push_back(b);
    // Checked again just before the call, because an earlier target's callback may have destroyed
    // or disabled this one.
    for (auto& r : targets)
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) Safe(*b, callback, [&] { call(*b); });
}

void Lifecycle::BroadcastFocus(Engine& engine, bool has_focus) {
    Broadcast(engine, "OnApplicationFocus", [has_focus](Behaviour& b) { b.OnApplicationFocus(has_focus); });
}

void Lifecycle::BroadcastPause(Engine& engine, bool paused) {
    Broadcast(engine, "OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

}  // namespace engine
