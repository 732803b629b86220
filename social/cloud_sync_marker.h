#pragma once

#include <cstdint>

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
};

}  // namespace quabon
