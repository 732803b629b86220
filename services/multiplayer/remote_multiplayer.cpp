/*
 * Turns room calls into JSON operations on the live connection and turns the events that come back
 * into room state and callbacks. Requests leave the room state alone, except SetRoomOpen; the rest
 * changes when Handle receives the matching event. Two flags steer connecting: wanted_ remembers
 * that the game asked, and ready_ is true between room.connected and room.down. Event fields are
 * read leniently, so a missing or mistyped one becomes a default.
 */
#include "services/multiplayer/remote_multiplayer.h"

#include "engine/log.h"

namespace services {

namespace {

// Gives 0 for a missing or non-integer field. Actors count from 1, so a 0 read this way stands for
// no real player.
int IntOf(const nlohmann::json& event, const char* key) {
    auto it = event.find(key);
    return it != event.end() && it->is_number_integer() ? it->get<int>() : 0;
}

std::string TextOf(const nlohmann::json& event, const char* key) {
    auto it = event.find(key);
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

RoomPlayer PlayerFrom(const nlohmann::json& entry) {
    return RoomPlayer{IntOf(entry, "actor"), TextOf(entry, "user"), TextOf(entry, "name")};
}

}  // namespace

// The handler captures this, so it tests the weak reference first: a call that comes after the
// destructor has reset alive_ does nothing.
RemoteMultiplayer::RemoteMultiplayer(RemoteConnection& connection) : connection_(connection) {
    std::weak_ptr<bool> alive = alive_;
    connection_.live().set_room_handler([this, alive](const nlohmann::json& event) {
        if (alive.lock()) Handle(event);
    });
}

RemoteMultiplayer::~RemoteMultiplayer() {
    alive_.reset();
    connection_.live().set_room_handler(nullptr);
}

void RemoteMultiplayer::ConnectUsingSettings(const std::string& nickname) {
    wanted_ = true;
    nickname_ = nickname;
    if (connection_.live().connected()) connection_.live().send_room({{"op", "room.connect"}, {"name", nickname_}});
}

void RemoteMultiplayer::SetNickName(const std::string& nickname) {
    nickname_ = nickname;
    // Before ready_ the name is only stored.
    if (ready_) connection_.live().send_room({{"op", "room.nickname"}, {"name", nickname}});
}

void RemoteMultiplayer::JoinRandomRoom(int type, int max_players) {
    connection_.live().send_room({{"op", "room.join_random"}, {"type", type}, {"max", max_players}});
}

void RemoteMultiplayer::CreateRoom(const std::string& name, const RoomSettings& settings) {
    nlohmann::json op = {{"op", "room.create"}, {"room", name},       {"visible", settings.visible},
                         {"open", settings.open}, {"max", settings.max_players}};
    // The key is left out when no type is set, so the server can tell that from a type of 0.
    if (settings.type) op["type"] = *settings.type;
    connection_.live().send_room(op);
}

void RemoteMultiplayer::JoinRoom(const std::string& name) { connection_.live().send_room({{"op", "room.join"}, {"room", name}}); }

void RemoteMultiplayer::LeaveRoom() {
    if (InRoom()) connection_.live().send_room({{"op", "room.leave"}});
}

void RemoteMultiplayer::SetRoomOpen(bool open) {
    if (!InRoom()) return;
    // Set at once, without waiting for an event, so RoomOpen gives the new value right after the
    // call.
    room_open_ = open;
    connection_.live().send_room({{"op", "room.open"}, {"open", open}});
}

void RemoteMultiplayer::FindFriends(const std::vector<std::string>& user_ids) {
    connection_.live().send_room({{"op", "room.friends"}, {"ids", user_ids}});
}

void RemoteMultiplayer::SendToRoom(const std::string& method, RoomTarget target, const RoomArgs& args) {
    connection_.live().send_room(
        {{"op", "room.rpc"}, {"method", method}, {"target", TargetName(target)}, {"args", EncodeArgs(args)}});
}

// Dispatches on the event's name; a name not listed here is ignored. Callbacks run inside this
// call, so the lambdas may capture locals by reference.
void RemoteMultiplayer::Handle(const nlohmann::json& event) {
    const std::string kind = TextOf(event, "event");
    if (kind == "room.link") {
        // wanted_ stays set after a loss, so once room.down has cleared ready_, the next room.link
        // asks to connect again with the latest nickname_.
        if (wanted_ && !ready_) connection_.live().send_room({{"op", "room.connect"}, {"name", nickname_}});
    } else if (kind == "room.down") {
        bool was_ready = ready_;
        ready_ = false;
        // ClearRoom instead of Left, so a lost connection reports OnDisconnected without an
        // OnLeftRoom. If the service was not ready yet, nothing is reported.
        if (InRoom()) ClearRoom();
        if (was_ready) Notify([](MultiplayerCallbacks& t) { t.OnDisconnected(); });
    } else if (kind == "room.connected") {
        user_id_ = TextOf(event, "user");
        // A repeated room.connected refreshes the user id but does not call OnConnectedToMaster
        // again.
        if (ready_) return;
        ready_ = true;
        Notify([](MultiplayerCallbacks& t) { t.OnConnectedToMaster(); });
    } else if (kind == "room.joined") {
        std::vector<RoomPlayer> players;
        if (auto it = event.find("players"); it != event.end() && it->is_array())
            for (const auto& entry : *it) players.push_back(PlayerFrom(entry));
        // A missing or non-boolean "open" counts as open, the same default as in RoomSettings.
        auto open = event.find("open");
        Joined(TextOf(event, "room"), IntOf(event, "actor"), IntOf(event, "master"),
               open == event.end() || !open->is_boolean() || open->get<bool>(), std::move(players));
    } else if (kind == "room.entered") {
        if (auto it = event.find("player"); it != event.end() && it->is_object()) Entered(PlayerFrom(*it));
    } else if (kind == "room.player_left") {
        PlayerLeft(IntOf(event, "actor"), IntOf(event, "master"));
    } else if (kind == "room.nickname") {
        Renamed(IntOf(event, "actor"), TextOf(event, "name"));
    } else if (kind == "room.left") {
        Left();
    } else if (kind == "room.rpc") {
        // Missing arguments drop the message just as unreadable ones do; a message without
        // arguments must carry an empty array.
        auto args = event.contains("args") ? DecodeArgs(event["args"]) : std::nullopt;
        if (!args) return engine::Log::warning("multiplayer: a match message with unreadable arguments was dropped");
        Deliver(TextOf(event, "method"), *args, IntOf(event, "sender"));
    } else if (kind == "room.friends") {
        std::vector<FriendStatus> friends;
        if (auto it = event.find("status"); it != event.end() && it->is_array())
            for (const auto& entry : *it) {
                auto online = entry.find("online");
                // Only a boolean true counts as online; a missing or mistyped value means offline.
                friends.push_back({TextOf(entry, "id"), online != entry.end() && online->is_boolean() && online->get<bool>()});
            }
        Notify([&friends](MultiplayerCallbacks& t) { t.OnFriendListUpdate(friends); });
    } else if (kind == "room.join_random_failed" || kind == "room.create_failed" || kind == "room.join_failed") {
        int code = IntOf(event, "code");
        std::string message = TextOf(event, "message");
        Notify([&](MultiplayerCallbacks& t) {
            if (kind == "room.join_random_failed") t.OnJoinRandomFailed(code, message);
            else if (kind == "room.create_failed") t.OnCreateRoomFailed(code, message);
            else t.OnJoinRoomFailed(code, message);
        });
    } else if (kind == "room.refused") {
        // A refusal is only logged; no callback tells the game that its request failed.
        engine::Log::warning("multiplayer: the server refused " + TextOf(event, "op") + ": " + TextOf(event, "error"));
    }
}

}  // namespace services
