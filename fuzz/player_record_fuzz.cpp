// A player record from the cloud database: a record that reads must hold only sound values.
#include <cstdlib>
#include <string_view>

#include "platform/json/json_record.h"
#include "social/player_record_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto node = platform::json::parse(text);
    if (!node) return 0;
    auto record = quabon::ReadPlayerRecord(*node);
    if (!record) return 0;
    const quabon::PlayerData& read = *record;
    bool sound = true;
    std::apply(
        [&](const auto&... fields) {
            auto one = [&](const auto& f) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(read.*(f.member))>, int>)
                    sound = sound && quabon::RangeOf(f.member).contains(read.*(f.member));
            };
            (one(fields), ...);
        },
        quabon::PlayerData::json_fields());
    if (!sound) std::abort();
    // What was read writes back and reads again the same.
    auto again = quabon::ReadPlayerRecord(nlohmann::json::parse(platform::json::write(*record)));
    if (!again || !(*again == *record)) std::abort();
    return 0;
}
