#pragma once

#include <cstddef>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Behaviour;

// The components that get one per-frame callback, in the order they were enabled. Removal leaves a
// hole that is closed after the walk, so enabling and disabling during a walk is safe; components
// added during a walk wait for the next one.
class UpdateList {
public:
    explicit UpdateList(int Behaviour::*slot) : slot_(slot) {}
    void Add(Behaviour& b);
    void Remove(Behaviour& b);
    template <typename F>
    void Run(F&& call) {
        if (depth_ == 0 && holes_) Compact();
        ++depth_;
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (Behaviour* b = items_[i]) call(*b);
        --depth_;
    }
    std::size_t size() const { return items_.size() - holes_; }

private:
    void Compact();
    int Behaviour::*slot_;
    std::vector<Behaviour*> items_;
    std::size_t holes_ = 0;
    int depth_ = 0;
};

class UpdateLists {
public:
    UpdateLists();
    void Add(Behaviour& b);
    void Remove(Behaviour& b);
    UpdateList update;
    UpdateList late_update;
    UpdateList fixed_update;
    // Components enabled but not yet started; Start runs before the next fixed step or update.
    std::vector<Ref<Behaviour>> pending_starts;
};

}  // namespace engine
