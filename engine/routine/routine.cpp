/*
 * Turns each co_await in a routine into wait state on its promise, which the scheduler reads to
 * decide when to resume. A Suspend that is ready skips the suspension, so waiting for something
 * already over costs no frame. Otherwise BeginWait must run first, as it resets the state that the
 * chosen wait then fills in.
 */
#include "engine/routine/routine.h"

#include "engine/engine.h"
#include "engine/game_time.h"
#include "engine/routine/routine_scheduler.h"

namespace engine {

using Promise = Routine::promise_type;

void Promise::BeginWait(WaitKind kind) {
    wait = kind;
    // The scheduler compares this with the current frame, so a timed or conditional wait cannot
    // end in the frame it began.
    wait_frame = Engine::Current().time().frame_count;
    condition = nullptr;
}

void Promise::WaitFor(std::function<bool()> ready) {
    BeginWait(WaitKind::Until);
    condition = std::move(ready);
}

Promise::Suspend Promise::await_transform(NextFrame) {
    BeginWait(WaitKind::NextFrame);
    return {};
}

Promise::Suspend Promise::await_transform(WaitForSeconds w) {
    BeginWait(WaitKind::GameTime);
    until = Engine::Current().time().time + w.seconds;
    return {};
}

Promise::Suspend Promise::await_transform(WaitForSecondsRealtime w) {
    BeginWait(WaitKind::RealTime);
    until = Engine::Current().time().realtime + w.seconds;
    return {};
}

Promise::Suspend Promise::await_transform(WaitUntil w) {
    WaitFor(std::move(w.condition));
    return {};
}

Promise::Suspend Promise::await_transform(WaitWhile w) {
    BeginWait(WaitKind::While);
    condition = std::move(w.condition);
    return {};
}

Promise::Suspend Promise::await_transform(WaitForEndOfFrame) {
    BeginWait(WaitKind::EndOfFrame);
    return {};
}

Promise::Suspend Promise::await_transform(RoutineHandle other) {
    if (!other || !Engine::Current().routines().IsRunning(other)) return {true};
    BeginWait(WaitKind::Routine);
    wait_routine = other.id;
    return {};
}

Promise::Suspend Promise::await_transform(const AsyncOperationPtr& op) {
    if (!op || op->isDone()) return {true};
    // Captures a copy of the pointer, since the reference may not last as long as the wait.
    WaitFor([op] { return op->isDone(); });
    return {};
}

bool Promise::NestedAwaiter::await_suspend(std::coroutine_handle<>) {
    // Returning false resumes the parent at once, as when the child ended before its first wait.
    return Engine::Current().routines().StartNested(parent->id, std::move(child));
}

WaitUntil WaitForNetworkSeconds(double seconds) {
    // The deadline is fixed when this is called, not when the result is awaited.
    const double until = Time::networkSeconds() + seconds;
    return WaitUntil{[until] { return Time::networkSeconds() >= until; }};
}

}  // namespace engine
