#pragma once

#include <vector>

#include "engine/object_db.h"

namespace engine {

class Engine;
class Object;

// Destroy() calls waiting for the end of the frame (and for their delay, in game time).
class DestroyQueue {
public:
    explicit DestroyQueue(Engine& engine) : engine_(engine) {}
    void Schedule(Object& object, float delay);
    // Destroys everything due, including what OnDestroy callbacks destroy meanwhile.
    void Flush();
    std::size_t pending() const { return entries_.size(); }

private:
    struct Entry {
        ObjectId id;
        double due;
    };
    Engine& engine_;
    std::vector<Entry> entries_;
};

}  // namespace engine
