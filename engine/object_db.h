#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

// A slot in the object table plus the generation it was handed out with. A handle whose generation no
// longer matches its slot's names an object that is gone; lookups of it give null.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool null() const { return index == 0; }
    constexpr std::uint64_t key() const { return (std::uint64_t{index} << 32) | generation; }
    constexpr bool operator==(const ObjectId&) const = default;
};

// The table of live engine objects. Main thread only; shared by every Engine in the process so that
// a handle kept from an earlier engine (a test, a static field) still answers null, never a stranger.
class ObjectDB {
public:
    static ObjectId Register(Object* object);
    // Hands out an id whose slot is bound later (copies made while cloning take their ids up front so
    // references inside the copied hierarchy can point at the copies).
    static ObjectId Reserve();
    static void Bind(ObjectId id, Object* object);
    static void Release(ObjectId id);

    static Object* Lookup(ObjectId id) {
        if (id.index >= slots().size()) return nullptr;
        const Slot& s = slots()[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        bool used = false;
    };
    static std::vector<Slot>& slots() {
        static std::vector<Slot> table(1);  // slot 0 is the null handle
        return table;
    }
    static std::vector<std::uint32_t>& free_slots();
};

}  // namespace engine
