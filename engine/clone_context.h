#pragma once

#include <unordered_map>

#include "engine/object_db.h"

namespace engine {

// While a hierarchy is being copied, every id of the original maps to the id reserved for its copy.
// Handles copied meanwhile (the copied components' fields) are rewritten through this map, so a copy
// refers to its own children and components, as copies made by the original engine do.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // Reserves the id the copy of `original` will take.
    ObjectId ReserveFor(ObjectId original);
    // The id reserved for the copy of `original`, or `original` itself when it lies outside the copy.
    ObjectId Map(ObjectId original) const {
        auto it = ids_.find(original.key());
        return it == ids_.end() ? original : it->second;
    }
    // While a context is current, handle copies are remapped and object copies take reserved ids.
    static CloneContext* current() { return current_; }
    static ObjectId Remap(ObjectId id) { return current_ ? current_->Map(id) : id; }
    // Pauses remapping inside a copy (engine-internal copies that must keep original ids).
    class Pause {
    public:
        Pause() : saved_(current_) { current_ = nullptr; }
        ~Pause() { current_ = saved_; }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        CloneContext* saved_;
    };

private:
    static inline thread_local CloneContext* current_ = nullptr;
    CloneContext* previous_;
    std::unordered_map<std::uint64_t, ObjectId> ids_;
};

}  // namespace engine
