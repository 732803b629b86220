#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/async_operation.h"
#include "engine/async_result.h"

namespace engine {

class RoutineScheduler;

// Identifies a started routine; stays valid (and answers "not running") after the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a routine can wait for. A wait never ends in the frame it began, except WaitForEndOfFrame
// (the end of this frame) and waiting for a routine that ends meanwhile.
struct NextFrame {};                                    // one frame
struct WaitForSeconds { float seconds; };               // game time: paused by time scale 0
struct WaitForSecondsRealtime { float seconds; };       // real time: goes on under time scale 0
struct WaitUntil { std::function<bool()> condition; };  // checked once a frame
struct WaitWhile { std::function<bool()> condition; };
struct WaitForEndOfFrame {};                            // after drawing, this frame
// A time-out on another machine's answer: seconds on the engine's network clock, checked once a frame.
WaitUntil WaitForNetworkSeconds(double seconds);

// A resumable routine owned by a component: `Routine Fade() { co_await WaitForSeconds{1}; ... }`.
// Nothing runs until it is started with Behaviour::StartRoutine, which runs it up to its first wait.
// It can also `co_await` another Routine (started at once, owned by the same component), a
// RoutineHandle, an AsyncResultPtr<T> (the co_await gives the value) or an AsyncOperationPtr.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, While, EndOfFrame, Routine };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::int64_t wait_frame = 0;
    std::function<bool()> condition;
    std::uint64_t wait_routine = 0;
    std::exception_ptr error;
    std::uint64_t id = 0;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Suspend {
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    template <typename T>
    struct ResultAwaiter {
        AsyncResultPtr<T> result;
        bool await_ready() const noexcept { return result->done(); }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        T await_resume() const { return result->value(); }
    };
    struct NestedAwaiter {
        promise_type* parent;
        Routine child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<>);
        void await_resume() const noexcept {}
    };

    Suspend await_transform(NextFrame);
    Suspend await_transform(WaitForSeconds w);
    Suspend await_transform(WaitForSecondsRealtime w);
    Suspend await_transform(WaitUntil w);
    Suspend await_transform(WaitWhile w);
    Suspend await_transform(WaitForEndOfFrame);
    Suspend await_transform(RoutineHandle other);
    Suspend await_transform(const AsyncOperationPtr& op);
    NestedAwaiter await_transform(Routine&& child) { return {this, std::move(child)}; }
    template <typename T>
    ResultAwaiter<T> await_transform(const AsyncResultPtr<T>& result) {
        if (!result->done()) WaitFor([result] { return result->done(); });
        return {result};
    }

private:
    void WaitFor(std::function<bool()> ready);
    void BeginWait(WaitKind kind);
};

}  // namespace engine
