#include "social/cloud_sync_marker.h"

#include <algorithm>

#include "engine/log.h"

namespace quabon {

void CloudSyncMarker::NoteLocalSave(platform::KeyValueStore& store) {
    std::int32_t serial = store.get_int(SaveSerialKey);
    // Wrapping round would make an old confirmation look new; start the count again instead.
    if (serial == INT32_MAX) {
        store.set_int(PushedSerialKey, 0);
        serial = 0;
    }
    store.set_int(SaveSerialKey, serial + 1);
}

std::int32_t CloudSyncMarker::SaveSerial(const platform::KeyValueStore& store) { return store.get_int(SaveSerialKey); }

bool CloudSyncMarker::HasUnpushedSave(const platform::KeyValueStore& store) {
    return store.get_int(PushedSerialKey) < store.get_int(SaveSerialKey);
}

void CloudSyncMarker::NotePushed(platform::KeyValueStore& store, std::int32_t serial) {
    std::int32_t pushed = store.get_int(PushedSerialKey);
    if (serial <= pushed) return;
    store.set_int(PushedSerialKey, std::min(serial, store.get_int(SaveSerialKey)));
    if (auto status = store.save(); !status) engine::Log::warning("the cloud sync marker was not saved: " + status.error().message);
}

}  // namespace quabon
