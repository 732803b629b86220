/*
 * Queues ids rather than pointers, so an object that is gone before its turn is skipped at lookup.
 */
#include "engine/destroy_queue.h"

#include "engine/engine.h"
#include "engine/lifecycle.h"
#include "engine/object.h"

namespace engine {

void DestroyQueue::Schedule(Object& object, float delay) {
    for (const Entry& e : entries_)
        if (e.id == object.id()) return;  // destroying twice does nothing more
    // At game time 10, a delay of 2 gives 12; without a delay, -1 makes the entry due at the next
    // Flush.
    double due = delay > 0 ? engine_.time().time + delay : -1;
    entries_.push_back({object.id(), due});
    if (delay <= 0) object.destroy_pending_ = true;
}

void DestroyQueue::Flush() {
    // OnDestroy may destroy more; those take effect in this same flush.
    for (int round = 0; round < 16; ++round) {
        const double now = engine_.time().time;
        // Due ids leave entries_ before anything is destroyed, because OnDestroy may schedule more
        // and change the vector.
        std::vector<ObjectId> due;
        std::erase_if(entries_, [&](const Entry& e) {
            if (e.due > now + 1e-5) return false;
            due.push_back(e.id);
            return true;
        });
        if (due.empty()) return;
        for (ObjectId id : due)
            if (Object* object = ObjectDB::Lookup(id)) Lifecycle::DestroyNow(*object);
    }
}

}  // namespace engine
