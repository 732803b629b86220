#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/object.h"
#include "engine/ref.h"

namespace engine {

// What "kill by target" matches. Tweens made on a transform have that transform as target; a
// component that wants to kill only its own tweens sets itself as their target (SetTarget(this)).
// When the target is an engine object, its destruction also stops the tween, silently.
struct TweenTarget {
    std::uint64_t key = 0;
    ObjectId object;
    bool is_object = false;

    TweenTarget() = default;
    TweenTarget(const Object* o)  // NOLINT
        : key(o ? o->id().key() : 0), object(o ? o->id() : ObjectId{}), is_object(o != nullptr) {}
    template <typename T>
    TweenTarget(const Ref<T>& r) : TweenTarget(static_cast<const Object*>(r.get())) {}  // NOLINT
    // Any other address (a plain object that owns tweens).
    TweenTarget(const void* p) : key(reinterpret_cast<std::uintptr_t>(p)) {}  // NOLINT

    bool empty() const { return key == 0; }
    bool operator==(const TweenTarget& o) const { return key == o.key && is_object == o.is_object; }
};

// What "kill by id" matches.
struct TweenId {
    std::variant<std::monostate, int, std::string> value;

    TweenId() = default;
    TweenId(int v) : value(v) {}                      // NOLINT
    TweenId(std::string v) : value(std::move(v)) {}   // NOLINT
    TweenId(const char* v) : value(std::string(v)) {} // NOLINT
    bool empty() const { return std::holds_alternative<std::monostate>(value); }
    bool operator==(const TweenId&) const = default;
};

}  // namespace engine
