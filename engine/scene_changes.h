#pragma once

#include <cstdint>

namespace engine {

// Counters that grow whenever something a cached view of the scene depends on changes, so that a
// system keeping such a view (the UI's layout and draw list) can tell an unchanged frame in O(1)
// and redo only the kind of work that is due. The engine and the UI components bump them where the
// change happens; nothing else has to call anything.
//   structure  objects created, destroyed, activated or deactivated, reparented, reordered; a drawn
//              component enabled, disabled, added or removed; a canvas's sorting changed
//   placement  a transform's pose or rect changed (that transform is also flagged, see Transform)
//   look       what a graphic draws changed without moving it (colour, sprite, text, fill, points)
// All on the main thread.
class SceneChanges {
public:
    static std::uint64_t structure() { return structure_; }
    static std::uint64_t placement() { return placement_; }
    static std::uint64_t look() { return look_; }
    // The three together: equal readings mean nothing changed in between.
    static std::uint64_t any() { return structure_ + placement_ + look_; }

    static void MarkStructure() { ++structure_; }
    static std::uint64_t MarkPlacement() { return ++placement_; }
    static void MarkLook() { ++look_; }

private:
    static inline std::uint64_t structure_ = 0;
    static inline std::uint64_t placement_ = 0;
    static inline std::uint64_t look_ = 0;
};

}  // namespace engine
