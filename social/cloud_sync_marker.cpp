/*
 * Compares two serials in the key-value store to tell whether local saves are still waiting for
 * the cloud, and keeps the last known cloud record beside them. A push should read SaveSerial when
 * it builds its record and give that number to NotePushed once confirmed.
 */
#include "social/cloud_sync_marker.h"

#include <algorithm>

#include "engine/log.h"
#include "platform/json/bounded_parse.h"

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

// With save serial 8 and pushed serial 7 one save is waiting. That is also the state when save 8
// happens while the write carrying 7 is still under way.
bool CloudSyncMarker::HasUnpushedSave(const platform::KeyValueStore& store) {
    return store.get_int(PushedSerialKey) < store.get_int(SaveSerialKey);
}

void CloudSyncMarker::NotePushed(platform::KeyValueStore& store, std::int32_t serial) {
    std::int32_t pushed = store.get_int(PushedSerialKey);
    if (serial <= pushed) return;
    // The cap keeps the pushed serial from passing the save serial, which would make later saves
    // look already pushed.
    store.set_int(PushedSerialKey, std::min(serial, store.get_int(SaveSerialKey)));
    if (auto status = store.save(); !status) engine::Log::warning("the cloud sync marker was not saved: " + status.error().message);
}

void CloudSyncMarker::NoteSyncedCopy(platform::KeyValueStore& store, const std::string& uid,
                                     const nlohmann::json& record) {
    if (uid.empty() || !record.is_object()) return;
    std::string kept = nlohmann::json{{"uid", uid}, {"record", record}}.dump();
    // An unchanged copy costs no disk write; JSON objects dump with sorted keys, so equal records
    // give equal text.
    if (store.get_string(SyncedCopyKey) == kept) return;
    store.set_string(SyncedCopyKey, kept);
    // An answer of the cloud may come with no save after it (the run ends): the copy is written now.
    if (auto status = store.save(); !status) engine::Log::warning("the cloud record copy was not saved: " + status.error().message);
}

// The uid check keeps one player's record from being compared with another's after an account
// change.
nlohmann::json CloudSyncMarker::SyncedCopy(const platform::KeyValueStore& store, const std::string& uid) {
    auto kept = platform::json::parse_bounded(store.get_string(SyncedCopyKey));
    if (!kept.is_object() || !kept.contains("uid") || kept["uid"] != uid || !kept.contains("record") ||
        !kept["record"].is_object())
        return nlohmann::json::object();
    return kept["record"];
}

}  // namespace quabon
