#include "services/later_frame.h"

#include "engine/engine.h"

namespace services {
namespace {

std::int64_t current_frame() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->time().frame_count : 0;
}

void post_after(engine::MainThreadQueue& queue, std::int64_t asked_in, std::shared_ptr<std::function<void()>> fn) {
    queue.post([&queue, asked_in, fn] {
        // Without an engine there are no frames to wait for: one drain is the next step.
        if (engine::Engine::CurrentOrNull() && current_frame() == asked_in) {
            post_after(queue, asked_in, fn);
            return;
        }
        (*fn)();
    });
}

}  // namespace

void post_in_later_frame(engine::MainThreadQueue& queue, std::function<void()> fn) {
    post_after(queue, current_frame(), std::make_shared<std::function<void()>>(std::move(fn)));
}

}  // namespace services
