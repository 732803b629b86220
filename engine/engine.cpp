/*
 * Owns the subsystems and drives them one frame at a time. Tick first has StepTime fill time_,
 * which the fixed steps, animators and tweens then read, and runs the phases in a set order so
 * that later ones see what earlier ones changed. Construction makes an engine the current one and
 * destruction restores the previous, so nested engines must be destroyed in reverse order. Systems
 * are held as plain pointers and must be removed before they die.
 */
#include "engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/animator_system.h"
#include "engine/destroy_queue.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/physics/physics_system.h"
#include "engine/log.h"
#include "engine/routine/invoke_scheduler.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/update_lists.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Clock& clock) : clock_(&clock), queue_(&MainThreadQueue::instance()) { Init(); }

// owned_clock_ is declared before clock_, so it already exists when its address is taken here;
// swapping the two members would break this.
Engine::Engine() : owned_clock_(std::make_unique<SystemClock>()), clock_(owned_clock_.get()),
                   queue_(&MainThreadQueue::instance()) {
    Init();
}

void Engine::Init() {
    previous_ = g_current;
    // Set before the subsystems are built, so Current() already works while they are constructed.
    g_current = this;
    // Both marks start at the present reading, so the first frame measures from construction and
    // not from the clock's own origin.
    start_monotonic_ = last_monotonic_ = clock_->MonotonicSeconds();
    update_lists_ = std::make_unique<UpdateLists>();
    scenes_ = std::make_unique<SceneSystem>(*this);
    routines_ = std::make_unique<RoutineScheduler>(*this);
    invokes_ = std::make_unique<InvokeScheduler>(*this);
    tweens_ = std::make_unique<TweenManager>(*this);
    destroy_queue_ = std::make_unique<DestroyQueue>(*this);
    animators_ = std::make_unique<AnimatorSystem>();
    physics_ = std::make_unique<PhysicsSystem>();
}

Engine::~Engine() {
    tweens_->KillAll(false);
    scenes_->Shutdown();
    routines_->Shutdown();
    // Scenes go while the other subsystems still exist. Left to member order they would be
    // destroyed after them, as scenes_ is declared first. g_current is restored last, so teardown
    // code can still reach this engine.
    scenes_.reset();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::StepTime() {
    double now = clock_->MonotonicSeconds();
    double real_step = std::max(0.0, now - last_monotonic_);
    last_monotonic_ = now;
    // With a maximum_delta of 0.1, a 2 s stall moves game time by 0.1 s at time scale 1 and by
    // 0.05 s at 0.5, while realtime gains the full 2 s.
    double step = std::min(real_step, static_cast<double>(time_.maximum_delta));
    time_.realtime = now - start_monotonic_;
    time_.unscaled_delta = static_cast<float>(step);
    time_.unscaled_time += step;
    time_.delta = static_cast<float>(step * time_.time_scale);
    time_.time += step * time_.time_scale;
    time_.fixed_accumulator += step * time_.time_scale;
    ++time_.frame_count;
}

void Engine::RunFixedSteps() {
    // Must be positive, or the loop below would not end.
    const double stepSeconds = time_.fixed_delta;
    // A long frame runs at most as many steps as fit in the clamped delta.
    while (time_.fixed_accumulator + 1e-9 >= stepSeconds) {
        // The remainder carries over: 0.05 s at a step of 0.02 runs two steps and leaves 0.01 for
        // the next frame. The 1e-9 in the condition keeps rounding from delaying a step that is
        // due.
        time_.fixed_accumulator -= stepSeconds;
        time_.fixed_time += stepSeconds;
        time_.in_fixed_step = true;
        // Inside the loop, so a Start that became pending during one step runs before the next.
        Lifecycle::RunPendingStarts(*this);
        update_lists_->fixed_update.Run([](Behaviour& b) { Lifecycle::Safe(b, "FixedUpdate", [&] { b.FixedUpdate(); }); });
        physics_->Step(static_cast<float>(stepSeconds));
        time_.in_fixed_step = false;
    }
}

void Engine::Tick() {
    StepTime();
    // Walks a copy, so a system may add or remove systems from its handler. One removed meanwhile
    // may still be called in this pass and must live until it ends.
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->OnInput(*this);
    RunFixedSteps();
    Lifecycle::RunPendingStarts(*this);
    update_lists_->update.Run([](Behaviour& b) { Lifecycle::Safe(b, "Update", [&] { b.Update(); }); });
    routines_->RunFramePhase();
    invokes_->RunFramePhase();
    animators_->Update(time_.delta);
    tweens_->Update(time_.delta, time_.unscaled_delta);
    update_lists_->late_update.Run([](Behaviour& b) { Lifecycle::Safe(b, "LateUpdate", [&] { b.LateUpdate(); }); });
    // Caught here so that a failing continuation doesn't cost the frame its destruction, scene and
    // drawing phases.
    try {
        queue_->drain();
    } catch (const std::exception& e) {
        Log::error(std::string("main-thread continuation failed: ") + e.what());
    }
    destroy_queue_->Flush();
    scenes_->Step();
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->OnDraw(*this);
    routines_->RunEndOfFrame();
    RunAfterFrame();
}

void Engine::RunAfterFrame() {
    in_after_frame_ = true;
    // Both lists are taken before any callback runs: a one-time callback queued meanwhile lands in
    // the emptied member and waits for the next frame, and a repeating one added meanwhile isn't
    // in the copy.
    auto once = std::move(after_frame_once_);
    after_frame_once_.clear();
    auto every = after_frame_;
    for (auto& cb : once) {
        try {
            cb();
        } catch (const std::exception& e) {
            Log::error(std::string("after-frame callback failed: ") + e.what());
        }
    }
    for (auto& [id, cb] : every) {
        // An earlier callback of this pass may have removed this one, so its id is looked up in
        // the live list.
        bool still = std::any_of(after_frame_.begin(), after_frame_.end(), [id = id](const auto& p) { return p.first == id; });
        if (!still) continue;
        try {
            cb();
        } catch (const std::exception& e) {
            Log::error(std::string("after-frame callback failed: ") + e.what());
        }
    }
    in_after_frame_ = false;
}

void Engine::AddSystem(EngineSystem* system) {
    // Null is ignored, and so is a second add, which would otherwise deliver input and draw twice
    // a frame.
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::SetApplicationFocus(bool has_focus) {
    // Stored before the broadcast, so handlers that ask hasFocus() get the new state.
    has_focus_ = has_focus;
    Lifecycle::BroadcastFocus(*this, has_focus);
}

void Engine::SetApplicationPause(bool paused) {
    paused_ = paused;
    Lifecycle::BroadcastPause(*this, paused);
}

void Engine::CallAfterFrame(std::function<void()> callback) { after_frame_once_.push_back(std::move(callback)); }

int Engine::AddAfterFrameCallback(std::function<void()> callback) {
    int id = next_after_frame_id_++;
    after_frame_.emplace_back(id, std::move(callback));
    return id;
}

void Engine::RemoveAfterFrameCallback(int id) {
    std::erase_if(after_frame_, [id](const auto& p) { return p.first == id; });
}

std::vector<Scene> Engine::loadedScenes() const {
    std::vector<Scene> out;
    for (const SceneData* s : scenes_->loaded()) out.push_back(scenes_->ToScene(*s));
    return out;
}

const std::vector<std::unique_ptr<GameObject>>& Engine::RootsOf(const Scene& scene) const {
    // Lets an unknown or unloaded scene return a reference to an empty list instead of failing.
    static const std::vector<std::unique_ptr<GameObject>> none;
    const SceneData* data = scenes_->Find(scene.handle());
    return data ? data->roots : none;
}

void Engine::ForEachGameObject(bool include_inactive, const std::function<bool(GameObject&)>& visit) const {
    for (const SceneData* s : scenes_->loaded())
        for (const auto& root : s->roots)
            root->VisitSubtree(include_inactive, [&](const GameObject& go) { return visit(const_cast<GameObject&>(go)); });
}

void Engine::CollectHierarchy(bool include_inactive, std::vector<GameObject*>& out) const {
    ForEachGameObject(include_inactive, [&](GameObject& go) {
        out.push_back(&go);
        return true;
    });
}

}  // namespace engine
