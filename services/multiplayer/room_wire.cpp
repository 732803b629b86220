/*
 * Converts match-message arguments to and from JSON, and message targets to and from their names.
 * EncodeArgs and DecodeArgs mirror each other, with Base64 carrying byte arguments, because JSON
 * has no type for raw bytes. Decoding is strict: a single bad argument makes the whole list
 * nullopt, so a caller does not get a partly read message.
 */
#include "services/multiplayer/room_wire.h"

#include <array>
#include <limits>

namespace services {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet: its index for a character, or -1 for one outside it, '=' included.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string_view TargetName(RoomTarget target) {
    switch (target) {
        case RoomTarget::Others: return "others";
        case RoomTarget::All: return "all";
        case RoomTarget::Master: return "master";
    }
    return "others";
}

// Compares against TargetName, so each spelling is written in one place. The match is
// case-sensitive.
std::optional<RoomTarget> ParseTarget(std::string_view name) {
    for (RoomTarget target : {RoomTarget::Others, RoomTarget::All, RoomTarget::Master})
        if (TargetName(target) == name) return target;
    return std::nullopt;
}

// Packs three bytes into 24 bits and writes them as four 6-bit characters. A short last group is
// filled with zero bits and marked with '='. The bytes 77, 97 give the indexes 19, 22 and 4, so
// the text is "TWE=".
std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t chunk = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        text += kAlphabet[(chunk >> 18) & 63];
        text += kAlphabet[(chunk >> 12) & 63];
        text += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
    }
    return text;
}

// Empty text decodes to empty bytes, not to nullopt. Each group of four gives three bytes, less
// one for each '=': "TWE=" has one and yields 77, 97.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::array<int, 4> s{};
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding only at the very end, in the last two places.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                s[k] = 0;
                ++padding;
                continue;
            }
            // Nothing may follow padding within the group, so "TQ=A" is refused. An '=' in any
            // other place reaches Sextet and fails there.
            if (padding > 0) return std::nullopt;
            s[k] = Sextet(c);
            if (s[k] < 0) return std::nullopt;
        }
        std::uint32_t chunk = (s[0] << 18) | (s[1] << 12) | (s[2] << 6) | s[3];
        bytes.push_back(static_cast<std::uint8_t>(chunk >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(chunk >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(chunk));
    }
    return bytes;
}

nlohmann::json EncodeArgs(const RoomArgs& args) {
    auto list = nlohmann::json::array();
    for (const RoomArg& arg : args) {
        if (const auto* number = std::get_if<std::int32_t>(&arg)) list.push_back(*number);
        else if (const auto* text = std::get_if<std::string>(&arg)) list.push_back(*text);
        else list.push_back({{"bytes", Base64Encode(std::get<std::vector<std::uint8_t>>(arg))}});
    }
    return list;
}

std::optional<RoomArgs> DecodeArgs(const nlohmann::json& args) {
    if (!args.is_array()) return std::nullopt;
    RoomArgs decoded;
    for (const auto& arg : args) {
        // Tested before the signed case, because is_number_integer is also true for unsigned
        // values. Read as signed 64-bit, 18446744073709551615 would become -1 and pass the range
        // test. Here anything above 2147483647 is refused.
        if (arg.is_number_unsigned()) {
            auto value = arg.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
            decoded.emplace_back(static_cast<std::int32_t>(value));
        } else if (arg.is_number_integer()) {
            auto value = arg.get<std::int64_t>();
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            decoded.emplace_back(static_cast<std::int32_t>(value));
        } else if (arg.is_string()) {
            decoded.emplace_back(arg.get<std::string>());
        } else if (arg.is_object() && arg.size() == 1 && arg.contains("bytes") && arg["bytes"].is_string()) {
            auto bytes = Base64Decode(arg["bytes"].get_ref<const std::string&>());
            if (!bytes) return std::nullopt;
            decoded.emplace_back(std::move(*bytes));
        } else {
            // Fractions, booleans, null and nested arrays end up here; even 1.0 is refused, as it
            // is stored as a float.
            return std::nullopt;
        }
    }
    return decoded;
}

}  // namespace services
