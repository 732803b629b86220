#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

// One argument of a match message: a 32-bit integer, a text or bytes.
using RoomArg = std::variant<std::int32_t, std::string, std::vector<std::uint8_t>>;
using RoomArgs = std::vector<RoomArg>;

// Who a match message goes to: every other player, every player (the sender runs its own at once),
// or the room's master only (which may be the sender).
enum class RoomTarget { Others, All, Master };

std::string_view TargetName(RoomTarget target);
std::optional<RoomTarget> ParseTarget(std::string_view name);

// On the wire (the live WebSocket, JSON): an integer is a number, a text a string, bytes
// {"bytes": "<base64>"}. Decoding refuses anything else (nullopt).
nlohmann::json EncodeArgs(const RoomArgs& args);
std::optional<RoomArgs> DecodeArgs(const nlohmann::json& args);

std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace services
