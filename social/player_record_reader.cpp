/*
 * Turns a JSON object into a complete PlayerData or into nothing. Each member takes the same path,
 * from the value under its key to text, from text to the member's type, and for ints on to a range
 * check. The record is filled in place and handed out only if no step failed.
 */
#include "social/player_record_reader.h"

#include <string>

#include "platform/common/decimal.h"

namespace quabon {
namespace {

// The stored value as text, as the database's own readers show it; objects and arrays have none.
std::optional<std::string> TextOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    // A number becomes its JSON text, so 7 stored for a string member reads as "7", and "7" stored
    // for an int member goes through the same parser as 7.
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

bool ParseInt(const std::string& text, int& out) {
    std::optional<std::int32_t> value = platform::ParseDecimalInt(text);
    if (!value) return false;
    out = *value;
    return true;
}

bool ParseBool(std::string text, bool& out) {
    // tolower needs a value that fits unsigned char, hence the cast. Lowering the case also lets
    // the "True" of TextOf through.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true") out = true;
    else if (text == "false") out = false;
    else return false;
    return true;
}

template <typename Member>
bool ReadMember(const nlohmann::json& node, std::string_view key, Member& out) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    auto text = TextOf(*it);
    if (!text) return false;
    if constexpr (std::is_same_v<Member, std::string>) {
        out = std::move(*text);
        return true;
    } else if constexpr (std::is_same_v<Member, bool>) {
        return ParseBool(std::move(*text), out);
    } else {
        static_assert(std::is_same_v<Member, int>, "player record members are strings, ints and bools");
        return ParseInt(*text, out);
    }
}

// Ints must also lie in the range their meaning allows.
template <typename Member>
bool InRange(const PlayerData& record, Member PlayerData::*member) {
    if constexpr (std::is_same_v<Member, int>) {
        return RangeOf(member).contains(record.*member);
    } else {
        return true;
    }
}

}  // namespace

std::optional<PlayerData> ReadPlayerRecord(const nlohmann::json& node) {
    if (!node.is_object()) return std::nullopt;
    PlayerData record;
    bool complete = true;
    // The fold runs in field order, and the range check follows the read because it looks at the
    // value just stored in the record.
    std::apply(
        [&](const auto&... fields) {
            // Stops at the first member that does not read.
            ((complete = complete && ReadMember(node, fields.name, record.*(fields.member)) &&
                         InRange(record, fields.member)),
             ...);
        },
        PlayerData::json_fields());
    if (!complete) return std::nullopt;
    return record;
}

}  // namespace quabon
