#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/storage/key_value_store.h"

namespace quabon {

// Tells whether the profile on this device holds saves the cloud never confirmed, so that a cloud
// copy read at start-up never rolls back progress earned offline. Every local save bumps a serial;
// a confirmed whole-record write of the player's own record marks the serial it carried as pushed.
struct CloudSyncMarker {
    static constexpr const char* SaveSerialKey = "CloudSaveSerial";
    static constexpr const char* PushedSerialKey = "CloudPushedSerial";

    // Called by the profile save before the store is written, so marker and profile land together.
    static void NoteLocalSave(platform::KeyValueStore& store);
    static std::int32_t SaveSerial(const platform::KeyValueStore& store);
    static bool HasUnpushedSave(const platform::KeyValueStore& store);
    // A write carrying `serial` reached the cloud. Confirmations may arrive out of order; an older
    // one never takes back a newer.
    static void NotePushed(platform::KeyValueStore& store, std::int32_t serial);

    // The player's own record as this device last knew the cloud to hold it. At a start with
    // unpushed saves it tells the members this device changed from those the server changed
    // meanwhile (a friend's refusal, an invitation's answer).
    static constexpr const char* SyncedCopyKey = "CloudSyncedCopy";
    static void NoteSyncedCopy(platform::KeyValueStore& store, const std::string& uid, const nlohmann::json& record);
    // The copy kept for `uid`, or an empty object (none, another player's, or damaged).
    static nlohmann::json SyncedCopy(const platform::KeyValueStore& store, const std::string& uid);
};

}  // namespace quabon
