#pragma once

#include <string>

#include "platform/storage/key_value_store.h"

// One saved state of the kill test: 29 keys (like the profile) that all follow from the state number,
// plus a key that exists only in odd states.
namespace kv_kill {

inline void write_state(platform::KeyValueStore& store, int state) {
    store.set_int("state", state);
    for (int i = 0; i < 20; ++i) store.set_int("int" + std::to_string(i), state * 100 + i);
    for (int i = 0; i < 4; ++i) store.set_float("float" + std::to_string(i), static_cast<float>(state) + i * 0.25f);
    for (int i = 0; i < 4; ++i) store.set_string("string" + std::to_string(i), std::string(50 + state % 13, 'a' + i) + std::to_string(state));
    store.set_string("note", "saved " + std::to_string(state));
    if (state % 2) {
        store.set_int("odd", state);
    } else {
        store.delete_key("odd");
    }
}

// Empty when the store holds exactly the given state, else what differs.
inline std::string check_state(const platform::KeyValueStore& store, int state) {
    if (state == 0) return store.has_key("state") ? "a state where none was saved" : "";
    if (store.get_int("state") != state) return "state";
    for (int i = 0; i < 20; ++i)
        if (store.get_int("int" + std::to_string(i)) != state * 100 + i) return "int" + std::to_string(i);
    for (int i = 0; i < 4; ++i)
        if (store.get_float("float" + std::to_string(i)) != static_cast<float>(state) + i * 0.25f) return "float" + std::to_string(i);
    for (int i = 0; i < 4; ++i)
        if (store.get_string("string" + std::to_string(i)) != std::string(50 + state % 13, 'a' + i) + std::to_string(state))
            return "string" + std::to_string(i);
    if (store.get_string("note") != "saved " + std::to_string(state)) return "note";
    if (store.has_key("odd") != (state % 2 == 1)) return "odd";
    return "";
}

}  // namespace kv_kill
