#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object_db.h"

namespace engine {

class Behaviour;
class Engine;

// Delayed calls of named operations (Invoke, InvokeRepeating), in game time. A due call fires in the
// routine step of the first frame whose game time reaches it; a repeating one at most once a frame.
class InvokeScheduler {
public:
    explicit InvokeScheduler(Engine& engine) : engine_(engine) {}
    void Add(Behaviour& owner, std::string_view name, float delay, float repeat);
    void Cancel(const Behaviour& owner);
    void Cancel(const Behaviour& owner, std::string_view name);
    bool IsInvoking(const Behaviour& owner) const;
    bool IsInvoking(const Behaviour& owner, std::string_view name) const;
    void RunFramePhase();
    std::size_t count() const;

private:
    struct Entry {
        ObjectId owner;
        std::string name;
        double due;
        double repeat;  // < 0: once
        std::uint64_t order;
        bool cancelled = false;
    };
    Engine& engine_;
    std::vector<Entry> entries_;
    std::uint64_t next_order_ = 0;
};

}  // namespace engine
