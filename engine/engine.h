#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/clock.h"
#include "engine/engine_system.h"
#include "engine/game_time.h"
#include "engine/main_thread_queue.h"
#include "engine/scene.h"

namespace engine {

class GameObject;
class SceneSystem;
class RoutineScheduler;
class InvokeScheduler;
class TweenManager;
class UpdateLists;
class DestroyQueue;
class AnimatorSystem;
class PhysicsSystem;

// The engine: one per process at a time (tests make one per test). Engine::Tick() advances one frame,
// always in this order:
//
//   1. time       read the clock; delta = real step clamped to maximumDeltaTime, scaled by timeScale
//   2. input      EngineSystem::OnInput of each system (the UI's pointer events)
//   3. fixed      pending Start calls, then FixedUpdate, then 2D bodies, once per 0.02 s of game time
//   4. update     pending Start calls, then Update of every active and enabled component
//   5. routines   resumed routines whose wait is over, then due delayed calls (Invoke, InvokeRepeating)
//   6. animation  animators advance and fire their animation events
//   7. tweens     tweens and sequences advance (a tween made this frame first moves next frame)
//   8. late       LateUpdate
//   9. queue      the main-thread queue is drained (results from other threads)
//  10. destroy    Destroy() calls whose delay is over take effect (OnDisable, OnDestroy, handles null)
//  11. scenes     asynchronous loads progress; a requested scene switch happens
//  12. draw       EngineSystem::OnDraw of each system
//  13. after      routines waiting for the end of the frame resume, then after-frame callbacks run
//
// Activation walks a hierarchy parent first (Awake then OnEnable per component, component by
// component); deactivation and destruction walk it children first (OnDisable, then OnDestroy).
// A component added or started during a phase joins the per-frame lists from the next frame.
// Exceptions thrown by a callback are caught and logged; the frame goes on.
class Engine {
public:
    // Uses the given clock (not owned).
    explicit Engine(Clock& clock);
    // Uses the system clock.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; it is an error to use the engine's API with none.
    static Engine& Current();
    static Engine* CurrentOrNull();

    void Tick();

    Clock& clock() const { return *clock_; }
    // The clock that waits on answers from other machines count (Time::networkSeconds): the
    // engine's own unless one is set. A headless run on a test clock that plays with a real server
    // sets the system's, so a time-out means as many real seconds there as in the window.
    const Clock& networkClock() const { return network_clock_ ? *network_clock_ : *clock_; }
    void SetNetworkClock(const Clock* clock) { network_clock_ = clock; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    MainThreadQueue& mainThreadQueue() { return *queue_; }
    // Tests may give the engine its own queue instead of the process-wide one.
    void SetMainThreadQueue(MainThreadQueue& queue) { queue_ = &queue; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Focus and pause changes reach OnApplicationFocus / OnApplicationPause of every active and enabled
    // component, at once.
    void SetApplicationFocus(bool has_focus);
    void SetApplicationPause(bool paused);
    bool hasFocus() const { return has_focus_; }
    bool isPaused() const { return paused_; }

    // Runs once, in the after-frame step of this frame (of the next, when called during that step).
    void CallAfterFrame(std::function<void()> callback);
    // Runs in the after-frame step of every frame until removed.
    int AddAfterFrameCallback(std::function<void()> callback);
    void RemoveAfterFrameCallback(int id);

    // Loaded scenes in walking order: the active scene, then the scene of objects kept across loads.
    std::vector<Scene> loadedScenes() const;
    const std::vector<std::unique_ptr<GameObject>>& RootsOf(const Scene& scene) const;
    // Every object of the loaded scenes in hierarchy order (depth first, children in sibling order);
    // `visit(GameObject&)` returns false to skip an object's children. Inactive objects are skipped
    // with their children unless include_inactive. The hierarchy must not change during the walk;
    // CollectHierarchy takes a snapshot for callers that may change it.
    void ForEachGameObject(bool include_inactive, const std::function<bool(GameObject&)>& visit) const;
    void CollectHierarchy(bool include_inactive, std::vector<GameObject*>& out) const;

    // Subsystems (engine side).
    SceneSystem& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }
    InvokeScheduler& invokes() { return *invokes_; }
    TweenManager& tweens() { return *tweens_; }
    UpdateLists& updateLists() { return *update_lists_; }
    DestroyQueue& destroyQueue() { return *destroy_queue_; }
    AnimatorSystem& animators() { return *animators_; }
    PhysicsSystem& physics() { return *physics_; }

private:
    void Init();
    void StepTime();
    void RunFixedSteps();
    void RunAfterFrame();

    std::unique_ptr<Clock> owned_clock_;
    Clock* clock_;
    const Clock* network_clock_ = nullptr;
    MainThreadQueue* queue_;
    TimeState time_;
    double last_monotonic_ = 0;
    double start_monotonic_ = 0;
    bool has_focus_ = true;
    bool paused_ = false;
    std::vector<EngineSystem*> systems_;
    std::vector<std::function<void()>> after_frame_once_;
    std::vector<std::pair<int, std::function<void()>>> after_frame_;
    int next_after_frame_id_ = 1;
    bool in_after_frame_ = false;

    std::unique_ptr<SceneSystem> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<InvokeScheduler> invokes_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<UpdateLists> update_lists_;
    std::unique_ptr<DestroyQueue> destroy_queue_;
    std::unique_ptr<AnimatorSystem> animators_;
    std::unique_ptr<PhysicsSystem> physics_;
    Engine* previous_ = nullptr;
};

}  // namespace engine
