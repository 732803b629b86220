// The remote settings service's answer body, read as the game reads it.
#include <cstdlib>
#include <string_view>

#include "app/remote_settings_entries.h"
#include "app/remote_settings_records.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    auto answer = platform::json::read<quabon::RemoteSettingsResponse>(body);
    if (!answer) return 0;
    auto entries = quabon::ParseRemoteSettingsEntries(answer->StringValues);
    for (const auto& [key, value] : entries.values) {
        auto number = quabon::ParseRemoteSettingsInt(value);
        // Two signs never read as a number.
        if (number && (value.find("+-") != std::string::npos || value.find("-+") != std::string::npos)) std::abort();
    }
    return 0;
}
