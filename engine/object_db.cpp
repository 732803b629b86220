/*
 * Hands out table slots as object ids and recycles them. An id is reserved first and bound to an
 * object at once or later; Release clears the slot, raises its generation and puts it on the free
 * list.
 */
#include "engine/object_db.h"

#include <cassert>

namespace engine {

std::vector<std::uint32_t>& ObjectDB::free_slots() {
    static std::vector<std::uint32_t> list;
    return list;
}

ObjectId ObjectDB::Reserve() {
    auto& table = slots();
    auto& free = free_slots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.size());
        table.push_back({});
    }
    table[index].used = true;
    // Until Bind fills the slot, looking up the reserved id gives null.
    table[index].object = nullptr;
    return {index, table[index].generation};
}

ObjectId ObjectDB::Register(Object* object) {
    ObjectId id = Reserve();
    slots()[id.index].object = object;
    return id;
}

void ObjectDB::Bind(ObjectId id, Object* object) {
    auto& table = slots();
    assert(id.index < table.size() && table[id.index].generation == id.generation);
    table[id.index].object = object;
}

void ObjectDB::Release(ObjectId id) {
    auto& table = slots();
    if (id.index == 0 || id.index >= table.size()) return;
    Slot& s = table[id.index];
    // A repeated release stops here, so a slot cannot enter the free list twice.
    if (s.generation != id.generation || !s.used) return;
    s.object = nullptr;
    s.used = false;
    // Old handles stop matching from here on: after {5, 1} is released, slot 5 is next handed out
    // as {5, 2}. Zero is skipped on wrap-around.
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    free_slots().push_back(id.index);
}

// Counts reserved slots too, even before an object is bound to them.
std::size_t ObjectDB::LiveCount() {
    std::size_t n = 0;
    for (const Slot& s : slots())
        if (s.used) ++n;
    return n;
}

}  // namespace engine
