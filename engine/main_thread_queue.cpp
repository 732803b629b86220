/*
 * Collects callbacks under a mutex and runs them in posting order, one batch at a time, on the
 * thread that calls drain.
 */
#include "engine/main_thread_queue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(fn));
}

std::size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The swap empties the queue under the lock; the callbacks then run unlocked, so one may
        // call post without deadlock.
        batch.swap(items_);
    }
    for (auto& fn : batch) fn();
    return batch.size();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

}  // namespace engine
