/*
 * Passes game keys through to the platform's key-value store. Store() looks the store up afresh on
 * each call and nothing is cached here, so a call works as soon as the platform services exist and
 * falls back to its default while they don't.
 */
#include "app/local_storage_manager.h"

#include "app/game_platform.h"
#include "engine/log.h"

namespace quabon {

namespace {
platform::KeyValueStore* Store() {
    platform::PlatformServices* services = GamePlatform::GetOrNull();
    return services ? &services->store() : nullptr;
}
}  // namespace

bool LocalStorageManager::HasKey(std::string_view key) {
    auto* store = Store();
    return store && store->has_key(key);
}

void LocalStorageManager::DeleteKey(std::string_view key) {
    if (auto* store = Store()) store->delete_key(key);
}

void LocalStorageManager::DeleteAll() {
    if (auto* store = Store()) store->delete_all();
}

// The setters don't call Save, so a caller that needs the value on the device at once must call it
// afterwards.
void LocalStorageManager::SetInt(std::string_view key, std::int32_t value) {
    if (auto* store = Store()) store->set_int(key, value);
}

void LocalStorageManager::SetFloat(std::string_view key, float value) {
    if (auto* store = Store()) store->set_float(key, value);
}

void LocalStorageManager::SetString(std::string_view key, std::string_view value) {
    if (auto* store = Store()) store->set_string(key, value);
}

std::int32_t LocalStorageManager::GetInt(std::string_view key) {
    auto* store = Store();
    return store ? store->get_int(key) : 0;
}

float LocalStorageManager::GetFloat(std::string_view key) {
    auto* store = Store();
    return store ? store->get_float(key) : 0.0f;
}

std::string LocalStorageManager::GetString(std::string_view key) {
    auto* store = Store();
    return store ? store->get_string(key) : std::string();
}

// A failed save is only logged: the method returns nothing, so the caller can't tell that it
// failed.
void LocalStorageManager::Save() {
    auto* store = Store();
    if (!store) return;
    if (platform::Status status = store->save(); !status) engine::Log::error("saving the profile failed: " + status.error().message);
}

}  // namespace quabon
