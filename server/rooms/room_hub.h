#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/live/live_hub.h"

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

    void OnMessage(std::uint64_t connection, const std::string& uid, const std::shared_ptr<LiveSocket>& socket,
                   const nlohmann::json& message) override;
    void OnClosed(std::uint64_t connection) override;

    std::size_t rooms() const;

private:
    struct Player {
        std::string uid;
        std::string nickname;
        std::shared_ptr<LiveSocket> socket;
        bool connected = false;
        std::string room;  // empty: in no room
        int actor = 0;
    };
    struct Room {
        bool visible = true;
        bool open = true;
        int max = kMaxPlayers;
        std::optional<int> type;
        std::vector<std::uint64_t> players;  // in the order they joined
        std::uint64_t master = 0;
        int next_actor = 1;
    };

    void Connect(std::uint64_t id, Player& player, const nlohmann::json& message);
    void JoinRandom(std::uint64_t id, Player& player, const nlohmann::json& message);
    void Create(std::uint64_t id, Player& player, const nlohmann::json& message);
    void JoinNamed(std::uint64_t id, Player& player, const nlohmann::json& message);
    static std::string RelayProblem(const nlohmann::json& message, std::string& text);
    void Relay(std::uint64_t id, Player& player, const nlohmann::json& message, const std::string& checked);
    void Friends(Player& player, const nlohmann::json& message);
    void Enter(std::uint64_t id, Player& player, const std::string& name, Room& room);
    void Leave(std::uint64_t id, Player& player);
    nlohmann::json Describe(std::uint64_t id) const;
    void SendTo(std::uint64_t id, const nlohmann::json& event) const;
    static void Fail(Player& player, const char* event, int code, const std::string& message);
    static void Refuse(Player& player, const std::string& op, const std::string& error);

    mutable std::mutex mutex_;
    std::map<std::uint64_t, Player> players_;
    std::map<std::string, Room> rooms_;
};

}  // namespace quabon::server
