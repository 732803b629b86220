// JSON records in general: every field type the record reader maps, at the edges of their ranges.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json_record.h"

namespace {

struct Inner {
    std::string Text;
    float Score = 0;
    static constexpr auto json_fields() {
        using platform::json::field;
        return std::make_tuple(field("Text", &Inner::Text), field("Score", &Inner::Score));
    }
};

// Puts scalars, text, containers and nested records into one type, with Inner reached both through
// an optional and through a list.
struct Everything {
    bool Flag = false;
    // The narrow types have close range edges: 127 is the largest value that fits here, 255 the
    // largest in Byte.
    std::int8_t Small = 0;
    std::uint8_t Byte = 0;
    int Number = 0;
    unsigned Count = 0;
    std::int64_t Wide = 0;
    std::uint64_t WideUnsigned = 0;
    double Real = 0;
    std::string Text;
    std::vector<int> Numbers;
    std::optional<Inner> Maybe;
    std::map<std::string, std::int64_t> Table;
    std::vector<Inner> Items;
    nlohmann::json Raw;
    static constexpr auto json_fields() {
        using platform::json::field;
        using E = Everything;
        // Pairs each JSON name with its member; a new member must be added here too, or this
        // mapping does not cover it.
        return std::make_tuple(field("Flag", &E::Flag), field("Small", &E::Small), field("Byte", &E::Byte),
                               field("Number", &E::Number), field("Count", &E::Count), field("Wide", &E::Wide),
                               field("WideUnsigned", &E::WideUnsigned), field("Real", &E::Real),
                               field("Text", &E::Text), field("Numbers", &E::Numbers), field("Maybe", &E::Maybe),
                               field("Table", &E::Table), field("Items", &E::Items), field("Raw", &E::Raw));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Both name-matching modes get the same bytes, first as a single record, then as an array of
    // records.
    for (auto match : {platform::json::NameMatch::Exact, platform::json::NameMatch::IgnoreCase}) {
        auto record = platform::json::read<Everything>(text, match);
        // Only an accepted record can be dereferenced and written. The output is dropped, so this
        // exercises the writer without comparing a round trip.
        if (record) platform::json::write(*record);
        platform::json::read<std::vector<Everything>>(text, match);
    }
    return 0;
}
