#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quabon {

// Every game key goes through this facade over the platform's key-value store (prefs.db in the data
// folder). A missing key reads 0, 0.0 or "". Without platform services (a unit test of a lone
// component) reads give the defaults and writes are dropped.
class LocalStorageManager {
public:
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static std::int32_t GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static std::string GetString(std::string_view key);

    // Writes the store to the device now, as one transaction.
    static void Save();
};

}  // namespace quabon
