/*
 * Parses JSON text and finds object members by name for the record reader, reporting bad text as
 * an Error.
 */
#include "platform/json/json_record.h"

#include <cctype>

#include "platform/json/bounded_parse.h"

namespace platform::json {

Result<nlohmann::json> parse(std::string_view text) {
    if (!nesting_within(text)) return Error{"JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    auto value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return Error{"malformed JSON"};
    return value;
}

namespace detail {

bool names_equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char may hold,
        // hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// An exact match wins even when case is ignored. Otherwise the first match in key order is taken:
// "NAME" among "Name" and "name" finds "Name". The pointer refers into object, so it must not
// outlive it.
const nlohmann::json* find_member(const nlohmann::json& object, std::string_view name, NameMatch match) {
    auto exact = object.find(name);
    if (exact != object.end()) return &*exact;
    if (match == NameMatch::Exact) return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (names_equal_ignoring_case(it.key(), name)) return &*it;
    }
    return nullptr;
}

}  // namespace detail
}  // namespace platform::json
