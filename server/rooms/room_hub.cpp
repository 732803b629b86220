/*
 * Runs the rooms of this process, turning JSON ops into room changes and events for the members'
 * sockets. OnMessage finds or makes the connection's Player and handles the op here, or forwards
 * it when the player's room lives in another process. There OnRelayed takes it, makes a Player
 * whose socket relays back, and runs the op through OnMessage again; the answers return through
 * Delivered. lobby_mutex_ guards the table of rooms and is taken before a room's own mutex where
 * both are needed.
 */
#include "server/rooms/room_hub.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "server/core/request_log.h"
#include "server/rooms/match_messages.h"

namespace quabon::server {

namespace {

const nlohmann::json* Member(const nlohmann::json& message, const char* key) {
    auto it = message.find(key);
    return it == message.end() ? nullptr : &*it;
}

// The limit counts bytes, not characters. The pointer leads into the message and is good only as
// long as the message is.
const std::string* TextMember(const nlohmann::json& message, const char* key, std::size_t max_bytes) {
    const auto* value = Member(message, key);
    if (!value || !value->is_string() || value->get_ref<const std::string&>().size() > max_bytes) return nullptr;
    return &value->get_ref<const std::string&>();
}

// The range is checked before the cast to int: 3000000 gives nothing, and so does 2.0, which JSON
// holds as a float.
std::optional<int> IntMember(const nlohmann::json& message, const char* key) {
    const auto* value = Member(message, key);
    if (!value || !value->is_number_integer()) return std::nullopt;
    auto number = value->get<std::int64_t>();
    if (number < -1000000 || number > 1000000) return std::nullopt;
    return static_cast<int>(number);
}

// A random room's name as the lobby draws it: "Room" and a decimal number.
bool IsRandomRoomName(const std::string& name) {
    // Allows one to ten digits: Room7 passes, Room alone does not.
    return name.size() > 4 && name.size() <= 14 && name.starts_with("Room") &&
           std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What a player seated here for another process is sent goes back to that process.
class RelayedSocket final : public LiveSocket {
public:
    // The number is the connection's in its home process, not the id the player has here. For
    // connection 12 a text goes out as a line "t 12" followed by the text, and a close as "c 12";
    // OnRelayed reads both at the other end.
    RelayedSocket(RoomDirectory& directory, std::string process, std::uint64_t connection)
        : directory_(directory),
          process_(std::move(process)),
          text_head_("t " + std::to_string(connection) + "\n"),
          close_("c " + std::to_string(connection) + "\n") {}
    void Send(std::string text) override { directory_.Relay(process_, text_head_ + text); }
    void Close() override { directory_.Relay(process_, close_); }

private:
    RoomDirectory& directory_;
    std::string process_, text_head_, close_;
};

std::optional<std::uint64_t> Number(std::string_view text) {
    std::uint64_t number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// Players seated for other processes share the shards with local connections. The top bit keeps
// their ids apart from connection numbers, which must stay below it.
constexpr std::uint64_t kRelayedBit = std::uint64_t{1} << 63;

}  // namespace

// directory_ refers to the object own_directory_ holds, so own_directory_ must be declared ahead
// of it in the class.
RoomHub::RoomHub(RoomAccess& access)
    : access_(access), own_directory_(std::make_unique<LocalRoomDirectory>()), directory_(*own_directory_) {}

RoomHub::RoomHub(RoomAccess& access, RoomDirectory& directory) : access_(access), directory_(directory) {
    // Calls from the reader thread may begin at once, so this comes after the members are set up.
    // The destructor stops the directory first, while they still exist.
    directory_.Start(*this);
}

RoomHub::~RoomHub() { directory_.Stop(); }

void RoomHub::OnMessage(std::uint64_t connection, const std::string& uid, const std::shared_ptr<LiveSocket>& socket,
                        const nlohmann::json& message) {
    // The caller must have made sure that op is present and a text; a const lookup of an absent
    // key is undefined. Relayed checks this for forwarded ops.
    const std::string& op = message["op"].get_ref<const std::string&>();
    std::shared_ptr<Player> held;
    {
        // The shard is locked for the lookup alone. The shared pointer keeps the Player alive for
        // the rest of the call, even if OnClosed takes it out of the shard meanwhile.
        Shard& shard = ShardOf(connection);
        std::lock_guard lock(shard.mutex);
        auto& entry = shard.players[connection];
        if (!entry) {
            entry = std::make_shared<Player>();
            entry->uid = uid;
            entry->socket = socket;
        }
        held = entry;
    }
    Player& player = *held;
    // What a dropped player sent before its connection closed goes nowhere.
    if (player.dropped) return;
    if (op == "room.connect") return Connect(player, message);
    if (!player.connected) return Refuse(player, op, "connect first");
    // Comes before the forwarding below because the answer depends on the directory and the friend
    // lists, not on where the player's room is.
    if (op == "room.friends") return Friends(player, message);
    // In a room of another process: that process answers what concerns the room.
    if (std::string away = player.Away(); !away.empty() && op != "room.join_random" && op != "room.create" && op != "room.join") {
        // The new name is kept here too, since Forward puts it in the envelope of a later join.
        if (op == "room.nickname")
            if (const std::string* name = TextMember(message, "name", kMaxNicknameBytes)) player.nickname = *name;
        return Forward(away, connection, player, message);
    }
    if (op == "room.join_random") return JoinRandom(connection, player, message);
    if (op == "room.create") return Create(connection, player, message);
    if (op == "room.join") return JoinNamed(connection, player, message);
    if (op == "room.rpc") {
        std::string checked;
        if (std::string problem = RelayProblem(message, checked); !problem.empty()) return Refuse(player, op, problem);
        return Relay(connection, player, message, checked);
    }
    if (op == "room.leave") {
        if (!player.room) return Refuse(player, op, "not in a room");
        // For a player seated here for another process, the room.left sent next is what makes its
        // home process stop forwarding to this one.
        Leave(connection, player);
        player.socket->Send(nlohmann::json{{"event", "room.left"}}.dump());
        return;
    }
    if (op == "room.open") {
        const auto* open = Member(message, "open");
        if (!player.room || !open || !open->is_boolean()) return Refuse(player, op, "room.open needs a room and a flag");
        return SetOpen(player, open->get<bool>());
    }
    if (op == "room.nickname") {
        const std::string* name = TextMember(message, "name", kMaxNicknameBytes);
        if (!name) return Refuse(player, op, "a nickname is a text of at most 64 bytes");
        return SetNickname(connection, player, *name);
    }
    Refuse(player, op, "unknown op");
}

void RoomHub::OnClosed(std::uint64_t connection) {
    std::shared_ptr<Player> player;
    {
        // The player is taken out of the shard first, so a second close of the same connection
        // finds nothing to do and the steps below run once.
        Shard& shard = ShardOf(connection);
        std::lock_guard lock(shard.mutex);
        auto it = shard.players.find(connection);
        if (it == shard.players.end()) return;
        player = std::move(it->second);
        shard.players.erase(it);
    }
    if (player->room) Leave(connection, *player);
    if (std::string away = player->Away(); !away.empty())
        directory_.Relay(away, "x " + directory_.self() + " " + std::to_string(connection) + "\n");
    // A relayed player was not counted as online here; its home process counts it.
    if (player->connected && !player->relayed) directory_.Disconnected(player->uid);
}

std::size_t RoomHub::rooms() const {
    std::lock_guard lock(lobby_mutex_);
    return rooms_.size();
}

void RoomHub::Connect(Player& player, const nlohmann::json& message) {
    const std::string* name = TextMember(message, "name", kMaxNicknameBytes);
    if (!name) return Refuse(player, "room.connect", "a nickname is a text of at most 64 bytes");
    player.nickname = *name;
    // A repeated room.connect changes the nickname but does not count the connection again, so the
    // one Disconnected in OnClosed balances it.
    if (!player.connected) {
        player.connected = true;
        directory_.Connected(player.uid);
    }
    player.socket->Send(nlohmann::json{{"event", "room.connected"}, {"user", player.uid}}.dump());
}

void RoomHub::JoinRandom(std::uint64_t id, Player& player, const nlohmann::json& message) {
    auto type = IntMember(message, "type");
    auto max = IntMember(message, "max");
    if (!type || !max) return Fail(player, "room.join_random_failed", kInvalidOperation, "a random join names a type and a maximum");
    if (InRoom(player)) return Fail(player, "room.join_random_failed", kInvalidOperation, "already in a room");
    {
        // Held until Enter has seated the player, so the free seat found cannot go to another
        // join. Member counts can be read without the room's own mutex, because Enter and Leave
        // change them under this one too.
        std::lock_guard lobby(lobby_mutex_);
        for (auto& [name, room] : rooms_)
            if (room->visible && room->open && room->type == type && room->max == *max &&
                static_cast<int>(room->members.size()) < room->max)
                return Enter(id, player, room);
    }
    // A relayed join looks here only: its own process looked everywhere else.
    if (!player.relayed)
        if (auto place = directory_.FindRandom(*type, *max)) return Forward(place->process, id, player, message);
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
    // A room without a type can be joined by name only: a random join names a type, and an empty
    // one does not equal it.
    std::optional<int> type;
    if (Member(message, "type")) {
        type = IntMember(message, "type");
        if (!type) return Fail(player, "room.create_failed", kInvalidOperation, "the type is an integer");
    }
    if (InRoom(player)) return Fail(player, "room.create_failed", kInvalidOperation, "already in a room");
    std::lock_guard lobby(lobby_mutex_);
    // The local table has to be asked first, as the shared claim grants a name this process
    // already holds. Both checks run under the lobby mutex, so two creates of one name here cannot
    // both pass. The room is claimed unlisted; Enter lists it once its creator is seated.
    if (rooms_.contains(*name) || !directory_.Claim(RoomListing{*name, type, *max, false}))
        return Fail(player, "room.create_failed", kGameIdAlreadyExists, "a room of that name exists");
    auto it = rooms_.try_emplace(*name).first;
    auto room = std::make_shared<Room>();
    room->name = *name;
    room->visible = visible->get<bool>();
    room->open = open->get<bool>();
    room->max = *max;
    room->type = type;
    room->master = id;
    it->second = room;
    Enter(id, player, room);
}

void RoomHub::JoinNamed(std::uint64_t id, Player& player, const nlohmann::json& message) {
    const std::string* name = TextMember(message, "room", kMaxRoomNameBytes);
    if (!name) return Fail(player, "room.join_failed", kInvalidOperation, "a join names a room");
    if (InRoom(player)) return Fail(player, "room.join_failed", kInvalidOperation, "already in a room");
    std::unique_lock lobby(lobby_mutex_);
    auto it = rooms_.find(*name);
    if (it == rooms_.end()) {
        // Holder waits for Redis, so the lobby is unlocked first. A relayed join is not sent on,
        // which keeps it from travelling between processes.
        lobby.unlock();
        if (!player.relayed)
            if (auto holder = directory_.Holder(*name)) return Forward(*holder, id, player, message);
        return Fail(player, "room.join_failed", kGameDoesNotExist, "no room of that name");
    }
    const auto& room = it->second;
    // The closed and full checks come before TakeInvitation, which uses the invitation up: a join
    // refused for these reasons leaves it unspent.
    if (!room->open) return Fail(player, "room.join_failed", kGameClosed, "the room is closed");
    if (static_cast<int>(room->members.size()) >= room->max) return Fail(player, "room.join_failed", kGameFull, "the room is full");
    // A friend room is its creator's: entering it answers the creator's invitation, and only once.
    if (!IsRandomRoomName(*name) && !access_.TakeInvitation(*name, player.uid))
        return Fail(player, "room.join_failed", kGameClosed, "this friend room is open to its invited friend only");
    Enter(id, player, room);
}

void RoomHub::Enter(std::uint64_t id, Player& player, const std::shared_ptr<Room>& room) {
    // The caller already holds lobby_mutex_. Sending under the room's mutex keeps the events in
    // the order of the changes they tell of.
    std::lock_guard lock(room->mutex);
    player.room = room;
    // Numbers are not reused within a room, so one who leaves and returns is a new actor.
    player.actor = room->next_actor++;
    player.allowance.Refill(MatchAllowance::Clock::now());
    room->members.push_back(Seat{id, player.actor, player.uid, player.nickname, player.socket});
    // Queued after the seat is taken: in a room for 2, the second entry makes the listing false
    // and takes the name out of the open set.
    directory_.List(ListingOf(*room));
    std::string entered = nlohmann::json{{"event", "room.entered"}, {"player", Describe(room->members.back())}}.dump();
    auto everyone = nlohmann::json::array();
    int master_actor = 0;
    for (const Seat& member : room->members) {
        everyone.push_back(Describe(member));
        if (member.id == room->master) master_actor = member.actor;
        if (member.id != id) member.socket->Send(entered);
    }
    player.socket->Send(nlohmann::json{{"event", "room.joined"},
                                       {"room", room->name},
                                       {"actor", player.actor},
                                       {"master", master_actor},
                                       {"max", room->max},
                                       {"open", room->open},
                                       {"players", everyone}}
                            .dump());
}

void RoomHub::Leave(std::uint64_t id, Player& player) {
    // The local pointer keeps the Room alive after it is erased from the table; otherwise its
    // mutex would be destroyed while locked. This function locks the lobby itself, so callers must
    // not hold it.
    std::shared_ptr<Room> room = std::move(player.room);
    player.room.reset();
    if (!room) return;
    std::lock_guard lobby(lobby_mutex_);
    std::lock_guard lock(room->mutex);
    std::erase_if(room->members, [id](const Seat& member) { return member.id == id; });
    if (room->members.empty()) {
        // Compares the room as well as the name, so another room under that name would stay.
        if (auto it = rooms_.find(room->name); it != rooms_.end() && it->second == room) {
            rooms_.erase(it);
            // Queued while the lobby is locked, so a new claim of the same name from here comes
            // after it.
            directory_.Release(ListingOf(*room));
        }
        return;
    }
    directory_.List(ListingOf(*room));
    // The longest-staying player takes over from a master that leaves.
    if (room->master == id) room->master = room->members.front().id;
    int master_actor = 0;
    for (const Seat& member : room->members)
        if (member.id == room->master) master_actor = member.actor;
    std::string text = nlohmann::json{{"event", "room.player_left"}, {"actor", player.actor}, {"master", master_actor}}.dump();
    for (const Seat& member : room->members) member.socket->Send(text);
}

// A player past a limit is the one disconnected: it leaves its room at once, so nothing more of
// it reaches the other player.
void RoomHub::Drop(std::uint64_t id, Player& player, const std::string& why) {
    LogInfo("room player " + player.uid + " disconnected: " + why);
    // The flag is set first, so what still arrives from this connection is ignored. The error is
    // sent ahead of the close so that it can be read.
    player.dropped = true;
    if (player.room) Leave(id, player);
    player.socket->Send(nlohmann::json{{"event", "error"}, {"error", why}}.dump());
    player.socket->Close();
}

void RoomHub::SetOpen(Player& player, bool open) {
    // Joins read the flag under the lobby mutex, so changing it takes that mutex as well as the
    // room's. The caller has checked that there is a room.
    std::lock_guard lobby(lobby_mutex_);
    std::lock_guard lock(player.room->mutex);
    player.room->open = open;
    directory_.List(ListingOf(*player.room));
}

void RoomHub::SetNickname(std::uint64_t id, Player& player, const std::string& name) {
    player.nickname = name;
    if (!player.room) return;
    std::string text = nlohmann::json{{"event", "room.nickname"}, {"actor", player.actor}, {"name", name}}.dump();
    std::lock_guard lock(player.room->mutex);
    for (Seat& member : player.room->members) {
        if (member.id == id) member.nickname = name;
        else member.socket->Send(text);
    }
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
    // Object keys are written in alphabetical order, so sender comes last and the text ends in
    // "sender":0}. Relay cuts the final two characters and appends the actor: for actor 2 the end
    // becomes "sender":2}. A key that sorts after sender would break this.
    text = nlohmann::json{{"event", "room.rpc"}, {"method", *method}, {"args", *args_json}, {"sender", 0}}.dump();
    return {};
}

void RoomHub::Relay(std::uint64_t id, Player& player, const nlohmann::json& message, const std::string& checked) {
    if (!player.room) return Refuse(player, "room.rpc", "not in a room");
    auto kind = MatchMessageKind(message["method"].get_ref<const std::string&>());
    if (!kind || !player.allowance.Take(*kind, MatchAllowance::Clock::now()))
        return Drop(id, player, "too many " + message["method"].get<std::string>() + " messages");
    // The sender's number goes in place of the 0 the checked text holds.
    std::string text = checked.substr(0, checked.size() - 2) + std::to_string(player.actor) + "}";
    bool to_master = message["target"] == "master";
    std::lock_guard lock(player.room->mutex);
    for (const Seat& member : player.room->members) {
        // For the master the text goes to its seat alone, even when the master is the sender;
        // otherwise to the others but not back to the sender.
        if (to_master ? member.id != player.room->master : member.id == id) continue;
        member.socket->Send(text);
    }
}

void RoomHub::Friends(Player& player, const nlohmann::json& message) {
    const auto* ids = Member(message, "ids");
    if (!ids || !ids->is_array() || ids->size() > kMaxFriendsAsked)
        return Refuse(player, "room.friends", "ask about at most 256 user ids");
    for (const auto& asked : *ids)
        if (!asked.is_string() || asked.get_ref<const std::string&>().size() > kMaxUserIdBytes)
            return Refuse(player, "room.friends", "a user id is a text of at most 128 bytes");
    // The online ones are looked up first: a record is read only for a player who is online.
    std::vector<std::string> asked_ids;
    for (const auto& asked : *ids) asked_ids.push_back(asked.get<std::string>());
    std::set<std::string> online = directory_.Online(asked_ids);
    // Remembers the answer per id, so a repeated id costs one record read yet still gets its own
    // entry in the reply. A player who does not share its status looks the same as one offline.
    std::map<std::string, bool, std::less<>> shown;
    auto status = nlohmann::json::array();
    for (const auto& asked : *ids) {
        const std::string& uid = asked.get_ref<const std::string&>();
        auto [it, added] = shown.try_emplace(uid, false);
        if (added) it->second = online.contains(uid) && access_.SharesStatus(uid, player.uid);
        status.push_back({{"id", uid}, {"online", it->second}});
    }
    player.socket->Send(nlohmann::json{{"event", "room.friends"}, {"status", status}}.dump());
}

RoomListing RoomHub::ListingOf(const Room& room) {
    return {room.name, room.type, room.max, room.visible && room.open && static_cast<int>(room.members.size()) < room.max};
}

std::shared_ptr<RoomHub::Player> RoomHub::Find(std::uint64_t connection) {
    Shard& shard = ShardOf(connection);
    std::lock_guard lock(shard.mutex);
    auto it = shard.players.find(connection);
    return it == shard.players.end() ? nullptr : it->second;
}

void RoomHub::Forward(const std::string& process, std::uint64_t id, Player& player, const nlohmann::json& message) {
    // Set before the message leaves: the answer arrives on another thread, and a refusal there
    // clears the mark. Setting it afterwards could overwrite that and leave the player bound to a
    // room it is not in.
    player.SetAway(process);
    directory_.Relay(process, "o " + directory_.self() + " " + std::to_string(id) + "\n" +
                                  nlohmann::json{{"uid", player.uid}, {"name", player.nickname}, {"op", message}}.dump());
}

void RoomHub::OnRelayed(std::string_view message) {
    std::size_t end = message.find('\n');
    // The shortest head is a letter, a space and one character, as in "t 1", so the line break
    // cannot come before index 3. For "t 12" the head becomes 12 and the body is what follows the
    // break.
    if (end == std::string_view::npos || end < 3 || message[1] != ' ') return;
    char kind = message[0];
    std::string_view head = message.substr(2, end - 2), body = message.substr(end + 1);
    if (kind == 't' || kind == 'c') {
        auto connection = Number(head);
        if (!connection) return;
        if (kind == 't') return Delivered(*connection, body);
        if (auto player = Find(*connection)) player->socket->Close();
        return;
    }
    // The other kinds carry the sending process and its connection number, split at the first
    // space.
    std::size_t space = head.find(' ');
    if (space == std::string_view::npos) return;
    std::string process(head.substr(0, space));
    auto connection = Number(head.substr(space + 1));
    if (!connection) return;
    if (kind == 'o') return Relayed(process, *connection, body);
    if (kind == 'x') Unseat(std::string(head));
}

void RoomHub::Delivered(std::uint64_t id, std::string_view text) {
    auto player = Find(id);
    if (!player) return;
    // A refused join or a left room ends the stay elsewhere; a text that names neither is not read.
    if (text.find("room.join") != std::string_view::npos || text.find("room.left") != std::string_view::npos) {
        auto event = nlohmann::json::parse(text, nullptr, false);
        if (event.is_object() && event.contains("event") && event["event"].is_string()) {
            const auto& name = event["event"].get_ref<const std::string&>();
            // Cleared before the text is sent on, so an op the client sends in reply is no longer
            // forwarded. A room.joined text is parsed too but leaves the mark in place.
            if (name == "room.join_failed" || name == "room.join_random_failed" || name == "room.left") player->SetAway("");
        }
    }
    player->socket->Send(std::string(text));
}

void RoomHub::Relayed(const std::string& process, std::uint64_t connection, std::string_view body) {
    auto envelope = nlohmann::json::parse(body, nullptr, false);
    if (!envelope.is_object() || !envelope.contains("uid") || !envelope["uid"].is_string() || !envelope.contains("name") ||
        !envelope["name"].is_string() || !envelope.contains("op") || !envelope["op"].is_object() ||
        !envelope["op"].contains("op") || !envelope["op"]["op"].is_string())
        return;
    std::string key = process + " " + std::to_string(connection);
    // relayed_ has no mutex of its own: it is used only within the receiver's calls, which come
    // one at a time.
    auto [it, added] = relayed_.try_emplace(key, 0);
    if (added) {
        it->second = kRelayedBit | next_relayed_++;
        auto seated = std::make_shared<Player>();
        seated->uid = envelope["uid"].get<std::string>();
        seated->nickname = envelope["name"].get<std::string>();
        // Marked connected without telling the directory, since the home process counts the
        // player. The relayed flag keeps OnClosed from uncounting it and its joins from being
        // forwarded again.
        seated->connected = true;
        seated->relayed = true;
        seated->socket = std::make_shared<RelayedSocket>(directory_, process, connection);
        Shard& shard = ShardOf(it->second);
        std::lock_guard lock(shard.mutex);
        shard.players[it->second] = std::move(seated);
    }
    std::uint64_t id = it->second;
    auto seated = Find(id);
    if (!seated) return;
    OnMessage(id, seated->uid, seated->socket, envelope["op"]);
    // Seated only while in a room here.
    if (!seated->room) Unseat(key);
}

void RoomHub::Unseat(const std::string& key) {
    auto it = relayed_.find(key);
    if (it == relayed_.end()) return;
    OnClosed(it->second);
    relayed_.erase(it);
}

void RoomHub::OnPeerGone(const std::string& process) {
    // Its players leave the rooms here...
    const std::string prefix = process + " ";
    for (auto it = relayed_.lower_bound(prefix); it != relayed_.end() && it->first.starts_with(prefix);) {
        OnClosed(it->second);
        it = relayed_.erase(it);
    }
    // ...and the players here whose room was there lose it with their connection, and join again.
    std::vector<std::shared_ptr<Player>> stranded;
    // Collected under the shard locks and told afterwards, so no send or close runs while a shard
    // is locked.
    for (Shard& shard : shards_) {
        std::lock_guard lock(shard.mutex);
        for (const auto& [connection, player] : shard.players)
            if (!player->relayed && player->Away() == process) stranded.push_back(player);
    }
    for (const auto& player : stranded) {
        // Cleared before the close, so that OnClosed does not relay a farewell to the process that
        // is gone.
        player->SetAway("");
        player->socket->Send(nlohmann::json{{"event", "error"}, {"error", "the room's server is gone"}}.dump());
        player->socket->Close();
    }
}

nlohmann::json RoomHub::Describe(const Seat& member) {
    return {{"actor", member.actor}, {"user", member.uid}, {"name", member.nickname}};
}

// The event names given here matter beyond the client: Delivered looks for the two failed joins to
// end a player's stay in another process.
void RoomHub::Fail(Player& player, const char* event, int code, const std::string& message) {
    player.socket->Send(nlohmann::json{{"event", event}, {"code", code}, {"message", message}}.dump());
}

void RoomHub::Refuse(Player& player, const std::string& op, const std::string& error) {
    player.socket->Send(nlohmann::json{{"event", "room.refused"}, {"op", op}, {"error", error}}.dump());
}

}  // namespace quabon::server
