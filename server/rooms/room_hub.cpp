#include "server/rooms/room_hub.h"

#include <algorithm>

#include "server/core/request_log.h"
#include "server/rooms/match_messages.h"

namespace quabon::server {

namespace {

const nlohmann::json* Member(const nlohmann::json& message, const char* key) {
    auto it = message.find(key);
    return it == message.end() ? nullptr : &*it;
}

const std::string* TextMember(const nlohmann::json& message, const char* key, std::size_t max_bytes) {
    const auto* value = Member(message, key);
    if (!value || !value->is_string() || value->get_ref<const std::string&>().size() > max_bytes) return nullptr;
    return &value->get_ref<const std::string&>();
}

std::optional<int> IntMember(const nlohmann::json& message, const char* key) {
    const auto* value = Member(message, key);
    if (!value || !value->is_number_integer()) return std::nullopt;
    auto number = value->get<std::int64_t>();
    if (number < -1000000 || number > 1000000) return std::nullopt;
    return static_cast<int>(number);
}

// A random room's name as the lobby draws it: "Room" and a decimal number.
bool IsRandomRoomName(const std::string& name) {
    return name.size() > 4 && name.size() <= 14 && name.starts_with("Room") &&
           std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void RoomHub::OnMessage(std::uint64_t connection, const std::string& uid, const std::shared_ptr<LiveSocket>& socket,
                        const nlohmann::json& message) {
    const std::string& op = message["op"].get_ref<const std::string&>();
    std::string checked, problem;
    if (op == "room.rpc") problem = RelayProblem(message, checked);
    std::lock_guard lock(mutex_);
    auto [it, added] = players_.try_emplace(connection);
    Player& player = it->second;
    if (added) {
        player.uid = uid;
        player.socket = socket;
    }
    if (op == "room.connect") return Connect(connection, player, message);
    if (!player.connected) return Refuse(player, op, "connect first");
    if (op == "room.join_random") return JoinRandom(connection, player, message);
    if (op == "room.create") return Create(connection, player, message);
    if (op == "room.join") return JoinNamed(connection, player, message);
    if (op == "room.rpc") {
        if (!problem.empty()) return Refuse(player, op, problem);
        return Relay(connection, player, message, checked);
    }
    if (op == "room.friends") return Friends(player, message);
    if (op == "room.leave") {
        if (player.room.empty()) return Refuse(player, op, "not in a room");
        Leave(connection, player);
        player.socket->Send(nlohmann::json{{"event", "room.left"}}.dump());
        return;
    }
    if (op == "room.open") {
        const auto* open = Member(message, "open");
        if (player.room.empty() || !open || !open->is_boolean()) return Refuse(player, op, "room.open needs a room and a flag");
        rooms_[player.room].open = open->get<bool>();
        return;
    }
    if (op == "room.nickname") {
        const std::string* name = TextMember(message, "name", kMaxNicknameBytes);
        if (!name) return Refuse(player, op, "a nickname is a text of at most 64 bytes");
        player.nickname = *name;
        if (!player.room.empty())
            for (std::uint64_t other : rooms_[player.room].players)
                if (other != connection) SendTo(other, {{"event", "room.nickname"}, {"actor", player.actor}, {"name", *name}});
        return;
    }
    Refuse(player, op, "unknown op");
}

void RoomHub::OnClosed(std::uint64_t connection) {
    std::lock_guard lock(mutex_);
    auto it = players_.find(connection);
    if (it == players_.end()) return;
    if (!it->second.room.empty()) Leave(connection, it->second);
    players_.erase(it);
}

std::size_t RoomHub::rooms() const {
    std::lock_guard lock(mutex_);
    return rooms_.size();
}

void RoomHub::Connect(std::uint64_t, Player& player, const nlohmann::json& message) {
    const std::string* name = TextMember(message, "name", kMaxNicknameBytes);
    if (!name) return Refuse(player, "room.connect", "a nickname is a text of at most 64 bytes");
    player.nickname = *name;
    player.connected = true;
    player.socket->Send(nlohmann::json{{"event", "room.connected"}, {"user", player.uid}}.dump());
}

void RoomHub::JoinRandom(std::uint64_t id, Player& player, const nlohmann::json& message) {
    auto type = IntMember(message, "type");
    auto max = IntMember(message, "max");
    if (!type || !max) return Fail(player, "room.join_random_failed", kInvalidOperation, "a random join names a type and a maximum");
    if (!player.room.empty()) return Fail(player, "room.join_random_failed", kInvalidOperation, "already in a room");
    for (auto& [name, room] : rooms_)
        if (room.visible && room.open && room.type == type && room.max == *max &&
            static_cast<int>(room.players.size()) < room.max)
            return Enter(id, player, name, room);
    Fail(player, "room.join_random_failed", kNoMatchFound, "no match found");
}

void RoomHub::Create(std::uint64_t id, Player& player, const nlohmann::json& message) {
    const std::string* name = TextMember(message, "room", kMaxRoomNameBytes);
    auto max = IntMember(message, "max");
    const auto* visible = Member(message, "visible");
    const auto* open = Member(message, "open");
    if (!name || name->empty() || !max || !visible || !visible->is_boolean() || !open || !open->is_boolean())
        return Fail(player, "room.create_failed", kInvalidOperation, "a room has a name, a maximum, visibility and openness");
    if (*max < 1 || *max > kMaxPlayers)
        return Fail(player, "room.create_failed", kInvalidOperation, "a room holds 1 to 2 players");
    // Only its owner opens a named room, so nobody can wait in another player's friend room.
    if (!IsRandomRoomName(*name) && *name != player.uid)
        return Fail(player, "room.create_failed", kInvalidOperation, "a named room bears its creator's user id");
    std::optional<int> type;
    if (Member(message, "type")) {
        type = IntMember(message, "type");
        if (!type) return Fail(player, "room.create_failed", kInvalidOperation, "the type is an integer");
    }
    if (!player.room.empty()) return Fail(player, "room.create_failed", kInvalidOperation, "already in a room");
    auto [it, added] = rooms_.try_emplace(*name);
    if (!added) return Fail(player, "room.create_failed", kGameIdAlreadyExists, "a room of that name exists");
    Room& room = it->second;
    room.visible = visible->get<bool>();
    room.open = open->get<bool>();
    room.max = *max;
    room.type = type;
    room.master = id;
    Enter(id, player, *name, room);
}

void RoomHub::JoinNamed(std::uint64_t id, Player& player, const nlohmann::json& message) {
    const std::string* name = TextMember(message, "room", kMaxRoomNameBytes);
    if (!name) return Fail(player, "room.join_failed", kInvalidOperation, "a join names a room");
    if (!player.room.empty()) return Fail(player, "room.join_failed", kInvalidOperation, "already in a room");
    auto it = rooms_.find(*name);
    if (it == rooms_.end()) return Fail(player, "room.join_failed", kGameDoesNotExist, "no room of that name");
    if (!it->second.open) return Fail(player, "room.join_failed", kGameClosed, "the room is closed");
    if (static_cast<int>(it->second.players.size()) >= it->second.max)
        return Fail(player, "room.join_failed", kGameFull, "the room is full");
    Enter(id, player, *name, it->second);
}

void RoomHub::Enter(std::uint64_t id, Player& player, const std::string& name, Room& room) {
    player.room = name;
    player.actor = room.next_actor++;
    room.players.push_back(id);
    nlohmann::json joined = Describe(id);
    for (std::uint64_t other : room.players)
        if (other != id) SendTo(other, {{"event", "room.entered"}, {"player", joined}});
    auto everyone = nlohmann::json::array();
    for (std::uint64_t member : room.players) everyone.push_back(Describe(member));
    player.socket->Send(nlohmann::json{{"event", "room.joined"},
                                       {"room", name},
                                       {"actor", player.actor},
                                       {"master", players_.at(room.master).actor},
                                       {"max", room.max},
                                       {"open", room.open},
                                       {"players", everyone}}
                            .dump());
}

void RoomHub::Leave(std::uint64_t id, Player& player) {
    auto it = rooms_.find(player.room);
    player.room.clear();
    if (it == rooms_.end()) return;
    Room& room = it->second;
    std::erase(room.players, id);
    if (room.players.empty()) {
        rooms_.erase(it);
        return;
    }
    // The longest-staying player takes over from a master that leaves.
    if (room.master == id) room.master = room.players.front();
    nlohmann::json left = {{"event", "room.player_left"}, {"actor", player.actor}, {"master", players_.at(room.master).actor}};
    std::string text = left.dump();
    for (std::uint64_t other : room.players) players_.at(other).socket->Send(text);
}

// Checked before the lock is taken: the check is most of a message's cost.
std::string RoomHub::RelayProblem(const nlohmann::json& message, std::string& text) {
    const std::string* method = TextMember(message, "method", 64);
    const std::string* target_name = TextMember(message, "target", 16);
    const auto* args_json = Member(message, "args");
    if (!method || !target_name || !args_json) return "a match message has a method, a target and arguments";
    auto target = services::ParseTarget(*target_name);
    if (!target) return "unknown target";
    auto args = services::DecodeArgs(*args_json);
    if (!args) return *method + ": arguments are integers, texts or bytes";
    if (std::string problem = MatchMessageProblem(*method, *target, *args); !problem.empty()) {
        LogInfo("room message refused: " + problem);
        return problem;
    }
    text = nlohmann::json{{"event", "room.rpc"}, {"method", *method}, {"args", *args_json}, {"sender", 0}}.dump();
    return {};
}

void RoomHub::Relay(std::uint64_t id, Player& player, const nlohmann::json& message, const std::string& checked) {
    if (player.room.empty()) return Refuse(player, "room.rpc", "not in a room");
    const Room& room = rooms_.at(player.room);
    // The sender's number goes in place of the 0 the checked text holds.
    std::string text = checked.substr(0, checked.size() - 2) + std::to_string(player.actor) + "}";
    if (message["target"] == "master") {
        players_.at(room.master).socket->Send(std::move(text));
        return;
    }
    for (std::uint64_t other : room.players)
        if (other != id) players_.at(other).socket->Send(text);
}

void RoomHub::Friends(Player& player, const nlohmann::json& message) {
    const auto* ids = Member(message, "ids");
    if (!ids || !ids->is_array() || ids->size() > kMaxFriendsAsked)
        return Refuse(player, "room.friends", "ask about at most 256 user ids");
    for (const auto& asked : *ids)
        if (!asked.is_string() || asked.get_ref<const std::string&>().size() > kMaxUserIdBytes)
            return Refuse(player, "room.friends", "a user id is a text of at most 128 bytes");
    auto status = nlohmann::json::array();
    for (const auto& asked : *ids) {
        const std::string& uid = asked.get_ref<const std::string&>();
        bool online = std::any_of(players_.begin(), players_.end(), [&uid](const auto& entry) {
                          return entry.second.connected && entry.second.uid == uid;
                      });
        status.push_back({{"id", uid}, {"online", online}});
    }
    player.socket->Send(nlohmann::json{{"event", "room.friends"}, {"status", status}}.dump());
}

nlohmann::json RoomHub::Describe(std::uint64_t id) const {
    const Player& player = players_.at(id);
    return {{"actor", player.actor}, {"user", player.uid}, {"name", player.nickname}};
}

void RoomHub::SendTo(std::uint64_t id, const nlohmann::json& event) const { players_.at(id).socket->Send(event.dump()); }

void RoomHub::Fail(Player& player, const char* event, int code, const std::string& message) {
    player.socket->Send(nlohmann::json{{"event", event}, {"code", code}, {"message", message}}.dump());
}

void RoomHub::Refuse(Player& player, const std::string& op, const std::string& error) {
    player.socket->Send(nlohmann::json{{"event", "room.refused"}, {"op", op}, {"error", error}}.dump());
}

}  // namespace quabon::server
