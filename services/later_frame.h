#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/async_result.h"
#include "engine/main_thread_queue.h"

namespace services {

// Services answer on the main thread in a frame after the one that asked, never inside the call.
// The queue is drained once per frame, so a bare post made before the drain would still land in the
// asking frame; this re-posts until the engine's frame count has moved on.
void post_in_later_frame(engine::MainThreadQueue& queue, std::function<void()> fn);

// An answer that completes `result` with `value` in a later frame.
template <typename T>
void answer_later(engine::MainThreadQueue& queue, const engine::AsyncResultPtr<T>& result, T value) {
    auto shared = std::make_shared<T>(std::move(value));
    post_in_later_frame(queue, [result, shared] { result->complete(std::move(*shared)); });
}

template <typename T>
engine::AsyncResultPtr<T> answered_later(engine::MainThreadQueue& queue, T value) {
    auto result = engine::make_async_result<T>();
    answer_later(queue, result, std::move(value));
    return result;
}

}  // namespace services
