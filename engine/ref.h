#pragma once

#include <compare>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/clone_context.h"
#include "engine/object.h"

namespace engine {

// Thrown when code calls through a handle whose object is gone. The frame loop catches it per
// callback and logs it, so one broken handle stops one callback, not the game.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowMissingReference(const char* type_name);

// A handle to an engine object: it compares equal to null once the object is destroyed (including
// objects destroyed with their scene). Cheap to copy; never dangles.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(const T* object) : id_(object ? object->id() : ObjectId{}) {}  // NOLINT
    Ref(const T& object) : id_(object.id()) {}  // NOLINT
    Ref(const Ref& other) : id_(CloneContext::Remap(other.id_)) {}
    template <typename U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : id_(CloneContext::Remap(other.id())) {}  // NOLINT
    Ref& operator=(const Ref& other) {
        id_ = CloneContext::Remap(other.id_);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        id_ = {};
        return *this;
    }

    // The object, or null once it is destroyed.
    T* get() const { return static_cast<T*>(ObjectDB::Lookup(id_)); }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: lets handles pass where raw pointers are taken

    ObjectId id() const { return id_; }

    // The same object as another type, or null when it is not one.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    template <typename U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        T* pa = a.get();
        U* pb = b.get();
        if (!pa || !pb) return !pa && !pb;
        return static_cast<const Object*>(pa) == static_cast<const Object*>(pb);
    }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* checked() const {
        T* p = get();
        if (!p) ThrowMissingReference(typeid(T).name());
        return p;
    }
    ObjectId id_;
};

template <typename T>
Ref(T*) -> Ref<T>;

}  // namespace engine
