/*
 * Keeps handlers as shared entries, each holding a comparison key, the call itself and, for engine
 * objects, the id that tells whether the receiver still exists. The ways of adding differ in how
 * they build the key and the call, and each ignores a key already present. Raise drops entries of
 * dead receivers, then calls from a copy of the list. The removed flag is shared between list and
 * copy, which is how a removal during a raise reaches entries still to be called. Nothing here
 * locks, so callers on several threads must take turns.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object.h"
#include "engine/object_db.h"

namespace engine {

// A static event, as the game's components publish them: handlers are keyed by (receiver, member), so
// removing then adding never registers twice. Raising calls a snapshot of the handlers in the order
// they were added; a handler removed during the raise (itself or another) is not called afterwards,
// and one added during the raise waits for the next. A receiver that is an engine object and has been
// destroyed is never called (its handler is dropped).
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    template <typename R, typename M>
        requires std::is_member_function_pointer_v<M>
    void Add(R* receiver, M method) {
        Key key = MakeKey(receiver, method);
        if (Find(key) != entries_.end()) return;
        auto entry = std::make_shared<Entry>();
        entry->key = key;
        if constexpr (std::is_base_of_v<Object, R>) {
            entry->object = receiver->id();
            entry->has_object = true;
            ObjectId id = receiver->id();
            // Captures the id, not the pointer, so a receiver destroyed since is found missing at
            // call time instead of being dereferenced.
            entry->call = [id, method](Args... args) {
                if (auto* r = dynamic_cast<R*>(ObjectDB::Lookup(id))) std::invoke(method, r, args...);
            };
        } else {
            // A plain receiver is kept as a raw pointer with no liveness check, so it must be
            // removed before it dies.
            entry->call = [receiver, method](Args... args) { std::invoke(method, receiver, args...); };
        }
        entries_.push_back(std::move(entry));
    }
    template <typename R, typename M>
        requires std::is_member_function_pointer_v<M>
    void Remove(R* receiver, M method) {
        Erase(MakeKey(receiver, method));
    }
    template <typename R, typename M>
        requires std::is_member_function_pointer_v<M>
    bool Contains(R* receiver, M method) const {
        return Find(MakeKey(receiver, method)) != entries_.end();
    }

    void Add(void (*function)(Args...)) {
        Key key = FunctionKey(function);
        if (Find(key) != entries_.end()) return;
        auto entry = std::make_shared<Entry>();
        entry->key = key;
        entry->call = function;
        entries_.push_back(std::move(entry));
    }
    void Remove(void (*function)(Args...)) { Erase(FunctionKey(function)); }

    // A handler under an explicit key, for lambdas: (owner, name) plays the role of (receiver, member).
    // When owner is an engine object, its destruction drops the handler.
    void Add(const Object* owner, std::string_view name, Handler handler) {
        // A null owner gives key 0 and no liveness check: the handler is then told apart by name
        // alone and stays until removed or cleared.
        AddKeyed(owner ? owner->id().key() : 0, owner ? owner->id() : ObjectId{}, owner != nullptr, name,
                 std::move(handler));
    }
    void Add(const void* owner, std::string_view name, Handler handler) {
        // The address serves only as an identity and is not dereferenced; the owner's end does not
        // drop the handler.
        AddKeyed(reinterpret_cast<std::uintptr_t>(owner), {}, false, name, std::move(handler));
    }
    void Remove(const Object* owner, std::string_view name) { Erase(NamedKey(owner ? owner->id().key() : 0, name)); }
    void Remove(const void* owner, std::string_view name) {
        Erase(NamedKey(reinterpret_cast<std::uintptr_t>(owner), name));
    }

    bool HasHandlers() const { return HandlerCount() > 0; }
    // Dead receivers may still sit in the list until the next Raise, so they are left out of the
    // count rather than pruned in a const method.
    int HandlerCount() const {
        int n = 0;
        for (const auto& e : entries_)
            if (Alive(*e)) ++n;
        return n;
    }

    void Raise(Args... args) {
        Prune();
        // Copies the shared pointers, so the vector may change during the calls and a handler that
        // removes itself keeps its callable alive until it returns.
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            // Checked again for each entry, because an earlier handler may have removed it or
            // destroyed its receiver since the prune.
            if (e->removed || !Alive(*e)) continue;
            // Arguments are passed as lvalues and not moved, since later handlers need them too.
            e->call(args...);
        }
    }
    void operator()(Args... args) { Raise(args...); }

    void Clear() {
        // Marks the entries first, so a raise in progress skips the rest of its copy.
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

private:
    struct Key {
        std::uint64_t receiver = 0;
        // Raw bytes of the member or function pointer. The zero fill makes the unused tail compare
        // equal: an 8-byte pointer leaves 24 zeros.
        std::array<unsigned char, 32> member{};
        std::string name;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        ObjectId object;
        bool has_object = false;
        bool removed = false;
        Handler call;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    template <typename R, typename M>
    static Key MakeKey(R* receiver, M method) {
        static_assert(sizeof(M) <= 32, "member pointer too large for an event key");
        Key key;
        if constexpr (std::is_base_of_v<Object, R>) {
            // The id rather than the address, because a new object may be given the address of a
            // destroyed one.
            key.receiver = receiver->id().key();
        } else {
            key.receiver = reinterpret_cast<std::uintptr_t>(receiver);
        }
        std::memcpy(key.member.data(), &method, sizeof(M));
        return key;
    }
    // The receiver stays 0, so the bytes of the function pointer tell one free function from
    // another.
    static Key FunctionKey(void (*function)(Args...)) {
        Key key;
        std::memcpy(key.member.data(), &function, sizeof(function));
        key.name = "\x01function";
        return key;
    }
    static Key NamedKey(std::uint64_t owner, std::string_view name) {
        Key key;
        key.receiver = owner;
        key.name = std::string(name);
        return key;
    }
    void AddKeyed(std::uint64_t owner_key, ObjectId object, bool has_object, std::string_view name, Handler handler) {
        Key key = NamedKey(owner_key, name);
        if (Find(key) != entries_.end()) return;
        auto entry = std::make_shared<Entry>();
        entry->key = key;
        entry->object = object;
        entry->has_object = has_object;
        entry->call = std::move(handler);
        entries_.push_back(std::move(entry));
    }
    static bool Alive(const Entry& e) { return !e.has_object || ObjectDB::Lookup(e.object) != nullptr; }
    typename Entries::const_iterator Find(const Key& key) const {
        // Dead entries don't match, so one not yet pruned can't block a new Add.
        return std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return Alive(*e) && e->key == key; });
    }
    void Erase(const Key& key) {
        std::erase_if(entries_, [&](const auto& e) {
            if (!(e->key == key)) return false;
            // Flagged as well as erased, because a running Raise may still hold this entry in its
            // copy.
            e->removed = true;
            return true;
        });
    }
    void Prune() {
        std::erase_if(entries_, [](const auto& e) {
            if (Alive(*e)) return false;
            e->removed = true;
            return true;
        });
    }

    Entries entries_;
};

}  // namespace engine
