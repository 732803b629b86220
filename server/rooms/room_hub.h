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
#include "server/rooms/room_directory.h"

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
//
// With other processes (a shared RoomDirectory), a room stays in the process that created it. A
// player whose room is elsewhere is "away": its process passes its room ops to the room's process,
// which seats it as a relayed player of its own (with every check a local player gets) and sends
// back what the player is sent. Relay messages, one line of head and then the body:
//   "o <process> <connection>\n" {uid, name, op}   a room op of a player of that process
//   "x <process> <connection>\n"                   that player's connection closed
//   "t <connection>\n" text                         a text for a player of the receiving process
//   "c <connection>\n"                              close that player's connection
class RoomHub final : public LiveService, private RelayReceiver {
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

    explicit RoomHub(RoomAccess& access);
    // The directory outlives the hub.
    RoomHub(RoomAccess& access, RoomDirectory& directory);
    ~RoomHub() override;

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
        // A player of another process, seated here for a room of this one.
        bool relayed = false;
        // The process whose room the player is in, or is joining; written also on relay messages.
        std::string Away() const {
            std::lock_guard lock(away_mutex);
            return away;
        }
        void SetAway(std::string process) {
            std::lock_guard lock(away_mutex);
            away = std::move(process);
        }
        mutable std::mutex away_mutex;
        std::string away;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::uint64_t, std::shared_ptr<Player>> players;
    };

    Shard& ShardOf(std::uint64_t connection) { return shards_[connection % shards_.size()]; }
    std::shared_ptr<Player> Find(std::uint64_t connection);
    static bool InRoom(const Player& player) { return player.room || !player.Away().empty(); }
    // The player's op goes to the room's process.
    void Forward(const std::string& process, std::uint64_t id, Player& player, const nlohmann::json& message);
    void OnRelayed(std::string_view message) override;
    void OnPeerGone(const std::string& process) override;
    void Delivered(std::uint64_t id, std::string_view text);
    void Relayed(const std::string& process, std::uint64_t connection, std::string_view body);
    void Unseat(const std::string& key);
    static RoomListing ListingOf(const Room& room);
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
    static nlohmann::json Describe(const Seat& member);
    static void Fail(Player& player, const char* event, int code, const std::string& message);
    static void Refuse(Player& player, const std::string& op, const std::string& error);

    RoomAccess& access_;
    std::unique_ptr<RoomDirectory> own_directory_;
    RoomDirectory& directory_;
    std::array<Shard, 64> shards_;
    mutable std::mutex lobby_mutex_;
    std::map<std::string, std::shared_ptr<Room>, std::less<>> rooms_;
    // The relayed players by "<process> <connection>", touched only on relay messages. Their numbers
    // here have the top bit set, which no live connection's has.
    std::map<std::string, std::uint64_t, std::less<>> relayed_;
    std::uint64_t next_relayed_ = 1;
};

}  // namespace quabon::server
