#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "services/multiplayer/room_wire.h"

namespace quabon::server {

inline constexpr std::size_t kMaxNicknameBytes = 64;
inline constexpr std::size_t kMaxPictureBytes = 1024 * 1024;
inline constexpr std::size_t kMaxLetterBytes = 64;       // a level's wheel letters
inline constexpr std::size_t kMaxGridWordsBytes = 8192;  // a level's grid word list
inline constexpr std::size_t kMaxShortTextBytes = 16;    // a cell code, a result word
inline constexpr std::size_t kMaxUserIdBytes = 128;

// How many messages of one kind a player may send the other: `burst` at once, and `per_second`
// more as time goes (none: the burst is all there is while the player stays in the room).
struct MatchLimit {
    double burst;
    double per_second;
};
inline constexpr std::size_t kMatchMessageKinds = 10;
// The kind's number (below kMatchMessageKinds) of a match message's name, nothing for a name the
// match does not have; and that kind's limit.
std::optional<std::size_t> MatchMessageKind(std::string_view method);
MatchLimit MatchMessageLimit(std::size_t kind);

// Why a match message may not be relayed: its name is not one of the match's messages, its target
// is not that message's, or its arguments differ in count, type or size. Empty when it may.
std::string MatchMessageProblem(std::string_view method, services::RoomTarget target, const services::RoomArgs& args);

}  // namespace quabon::server
