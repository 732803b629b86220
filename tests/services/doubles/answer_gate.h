#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/async_result.h"
#include "engine/main_thread_queue.h"
#include "services/later_frame.h"

namespace services::testing {

// Stands between a service and its caller: while holding, answers wait here until the test lets
// them go, one by one, in any order, or never. Released answers still arrive in a later frame.
class AnswerGate {
public:
    explicit AnswerGate(engine::MainThreadQueue& queue = engine::MainThreadQueue::instance()) : queue_(queue) {}

    void hold(bool holding) { holding_ = holding; }
    bool holding() const { return holding_; }
    std::size_t held() const { return held_.size(); }

    // Lets the held answer at `index` (0 = the oldest) go.
    void release(std::size_t index);
    void release_all();
    // Lets every held answer go, newest first.
    void release_all_reversed();
    // Forgets the held answers: their callers never hear back.
    void drop_all() { held_.clear(); }

    template <typename T>
    engine::AsyncResultPtr<T> pass(const engine::AsyncResultPtr<T>& inner) {
        auto outer = engine::make_async_result<T>();
        inner->then([this, outer](const T& value) { admit([outer, value] { outer->complete(value); }); });
        return outer;
    }
    // An answer made up by the double, gated like the others.
    template <typename T>
    engine::AsyncResultPtr<T> answer(T value) {
        auto outer = engine::make_async_result<T>();
        post_in_later_frame(queue_, [this, outer, value] { admit([outer, value] { outer->complete(value); }); });
        return outer;
    }

private:
    void admit(std::function<void()> complete);

    engine::MainThreadQueue& queue_;
    bool holding_ = false;
    std::vector<std::function<void()>> held_;
};

}  // namespace services::testing
