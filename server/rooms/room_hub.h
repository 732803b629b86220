#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/live/live_hub.h"
#include "server/rooms/match_allowance.h"
#include "server/rooms/room_access.h"

namespace quabon::server {

// The room-based multiplayer service, in memory, over each client's live WebSocket. Client to server
// (one JSON object, "op" first):
//   room.connect {name}                         the player's nickname; answers room.connected {user}
//   room.join_random {type, max}                an open listed room with that "Type" and maximum
//   room.create {room, visible, open, max, type?}
//   room.join {room}   room.leave   room.open {open}   room.nickname {name}
//   room.rpc {method, target, args}             a match message, checked and relayed in the room
//   room.friends {ids}                          answers room.friends {status: [{id, online}]}
// Server to client: room.joined {room, actor, master, max, open, players}, room.entered {player},
// room.player_left {actor, master}, room.nickname {actor, name}, room.left, room.rpc {method, args,
// sender}, room.join_random_failed / room.create_failed / room.join_failed {code, message},
// room.refused {op, error}. A player's user id is its cloud user id. A closed connection leaves its room.
// A friend room (named after its creator's user id) admits only a player its creator invited; a
// player is told only of the friends who count it among theirs that they are online; a player who
// sends more match messages than the match needs is disconnected.
//
// Locks: the lobby's for the list of rooms and every change of who is in which room, each room's own
// for its players, so a match message takes its room's lock alone.
class RoomHub final : public LiveService {
public:
    static constexpr int kMaxPlayers = 2;
    static constexpr std::size_t kMaxRoomNameBytes = 128;
    static constexpr std::size_t kMaxFriendsAsked = 256;
    // The service's failure codes.
    static constexpr int kNoMatchFound = 32760;
    static constexpr int kGameFull = 32765;
    static constexpr int kGameClosed = 32764;
    static constexpr int kGameDoesNotExist = 32758;
    static constexpr int kGameIdAlreadyExists = 32766;
    static constexpr int kInvalidOperation = -2;

    explicit RoomHub(RoomAccess& access) : access_(access) {}

    void OnMessage(std::uint64_t connection, const std::string& uid, const std::shared_ptr<LiveSocket>& socket,
                   const nlohmann::json& message) override;
    void OnClosed(std::uint64_t connection) override;

    std::size_t rooms() const;

private:
    struct Seat {
        std::uint64_t id;
        int actor;
        std::string uid;
        std::string nickname;
        std::shared_ptr<LiveSocket> socket;
    };
    struct Room {
        std::string name;
        // Written under the lobby's lock and this one, so either is enough to read.
        bool visible = true;
        bool open = true;
        int max = kMaxPlayers;
        std::optional<int> type;
        std::vector<Seat> members;  // in the order they joined
        std::uint64_t master = 0;
        int next_actor = 1;
        mutable std::mutex mutex;
    };
    // Only the connection's own calls touch it, and they never overlap.
    struct Player {
        std::string uid;
        std::string nickname;
        std::shared_ptr<LiveSocket> socket;
        bool connected = false;
        bool dropped = false;
        std::shared_ptr<Room> room;
        int actor = 0;
        MatchAllowance allowance;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::uint64_t, std::shared_ptr<Player>> players;
    };

    Shard& ShardOf(std::uint64_t connection) { return shards_[connection % shards_.size()]; }
    void Connect(Player& player, const nlohmann::json& message);
    void JoinRandom(std::uint64_t id, Player& player, const nlohmann::json& message);
    void Create(std::uint64_t id, Player& player, const nlohmann::json& message);
    void JoinNamed(std::uint64_t id, Player& player, const nlohmann::json& message);
    static std::string RelayProblem(const nlohmann::json& message, std::string& text);
    void Relay(std::uint64_t id, Player& player, const nlohmann::json& message, const std::string& checked);
    void Friends(Player& player, const nlohmann::json& message);
    void SetOpen(Player& player, bool open);
    void SetNickname(std::uint64_t id, Player& player, const std::string& name);
    // The caller holds the lobby's lock.
    void Enter(std::uint64_t id, Player& player, const std::shared_ptr<Room>& room);
    void Leave(std::uint64_t id, Player& player);
    void Drop(std::uint64_t id, Player& player, const std::string& why);
    bool Online(const std::string& uid) const;
    static nlohmann::json Describe(const Seat& member);
    static void Fail(Player& player, const char* event, int code, const std::string& message);
    static void Refuse(Player& player, const std::string& op, const std::string& error);

    RoomAccess& access_;
    std::array<Shard, 64> shards_;
    mutable std::mutex lobby_mutex_;
    std::map<std::string, std::shared_ptr<Room>, std::less<>> rooms_;
    mutable std::mutex online_mutex_;
    std::unordered_map<std::string, int> online_;  // connected players by user id
};

}  // namespace quabon::server
