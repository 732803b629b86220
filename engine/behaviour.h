#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/operation_table.h"
#include "engine/routine/routine.h"

namespace engine {

// Base of every game component. Lifecycle callbacks, in the order the engine calls them (see
// engine/engine.h for the whole frame):
//   Awake       once, when the object is first active in the hierarchy (not while it stays inactive)
//   OnEnable    each time the component becomes enabled on an active object (right after Awake)
//   Start       once, before the component's first FixedUpdate or Update
//   FixedUpdate each fixed step (0.02 s of game time), Update each frame, LateUpdate each frame
//   OnDisable   when disabled, when its object becomes inactive, before OnDestroy
//   OnDestroy   once, when destroyed (only if it was awoken)
//   OnApplicationFocus / OnApplicationPause  on every active and enabled component
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines run on this component and stop when its object becomes inactive or is destroyed
    // (not when the component alone is disabled). Starting one on an inactive object is refused.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string_view name);  // a routine registered with AddRoutine
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);  // every routine started by this name
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Delayed calls of named operations, in game time. They go on while the component is disabled
    // or its object inactive, and end when it is destroyed. An unknown name throws at the call.
    void Invoke(std::string_view name, float seconds);
    void InvokeRepeating(std::string_view name, float seconds, float repeat_seconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;
    // Calls a named operation now (what animation events do).
    void CallOperation(std::string_view name, const OperationArg& arg = {});
    const OperationTable& operations() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*has_focus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
    // Fill the table with this class's named operations (ENGINE_OPERATION / ENGINE_ROUTINE). Called
    // once per class, on its first instance.
    virtual void RegisterOperations(OperationTable& /*table*/) {}

private:
    friend class Lifecycle;
    friend class UpdateList;
    friend class UpdateLists;
    friend class RoutineScheduler;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool start_queued_ = false;
    bool enable_delivered_ = false;  // OnEnable delivered and OnDisable not yet
    int routine_count_ = 0;
    int update_slot_ = -1;
    int late_update_slot_ = -1;
    int fixed_update_slot_ = -1;
    mutable const OperationTable* operations_ = nullptr;
};

}  // namespace engine
