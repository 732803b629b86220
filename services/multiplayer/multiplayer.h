#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "services/multiplayer/room_wire.h"

namespace services {

struct RoomPlayer {
    int actor = 0;  // the player's number in its room, from 1
    std::string user_id;
    std::string nickname;
};

// How a room is made: listed for random joins when visible, joinable while open, the custom
// property "Type" when set.
struct RoomSettings {
    bool visible = true;
    bool open = true;
    int max_players = 2;
    std::optional<int> type;
};

struct FriendStatus {
    std::string user_id;
    bool online = false;
};

// What the multiplayer service reports. Every call comes on the main thread, never inside the call
// that caused it.
class MultiplayerCallbacks {
public:
    virtual ~MultiplayerCallbacks() = default;
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected() {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const RoomPlayer& /*player*/) {}
    virtual void OnPlayerLeftRoom(const RoomPlayer& /*player*/) {}
    virtual void OnMasterClientSwitched(const RoomPlayer& /*master*/) {}
    virtual void OnFriendListUpdate(const std::vector<FriendStatus>& /*friends*/) {}
    virtual void OnRoomMessage(const std::string& /*method*/, const RoomArgs& /*args*/, const RoomPlayer& /*sender*/) {}
};

// The room-based multiplayer service of the online matches: connect with a nickname, random rooms
// by "Type", named rooms, the master client, match messages and friends' online status. Main thread
// only. The room as last reported is mirrored here.
class Multiplayer {
public:
    virtual ~Multiplayer() = default;

    void AddCallbackTarget(MultiplayerCallbacks* target);
    void RemoveCallbackTarget(MultiplayerCallbacks* target);

    virtual void ConnectUsingSettings(const std::string& nickname) = 0;
    virtual bool IsConnectedAndReady() const = 0;
    // The service's id of this player, once connected.
    virtual std::string UserId() const = 0;
    virtual void SetNickName(const std::string& nickname) = 0;
    virtual void JoinRandomRoom(int type, int max_players) = 0;
    virtual void CreateRoom(const std::string& name, const RoomSettings& settings) = 0;
    virtual void JoinRoom(const std::string& name) = 0;
    virtual void LeaveRoom() = 0;
    virtual void SetRoomOpen(bool open) = 0;
    virtual void FindFriends(const std::vector<std::string>& user_ids) = 0;
    // A match message; with target All the sender's own callbacks run at once, inside this call.
    void Send(const std::string& method, RoomTarget target, const RoomArgs& args);
    // Loads the scene of that build index on this device.
    void LoadLevel(int build_index);

    bool InRoom() const { return in_room_; }
    const std::string& RoomName() const { return room_name_; }
    const std::vector<RoomPlayer>& Players() const { return players_; }
    int LocalActor() const { return local_actor_; }
    int MasterActor() const { return master_actor_; }
    bool IsMasterClient() const { return in_room_ && master_actor_ == local_actor_; }
    bool RoomOpen() const { return room_open_; }

protected:
    virtual void SendToRoom(const std::string& method, RoomTarget target, const RoomArgs& args) = 0;

    // For the implementations: the mirror's changes, each followed by its callbacks.
    void Joined(std::string name, int local_actor, int master_actor, bool open, std::vector<RoomPlayer> players);
    void Entered(RoomPlayer player);
    void PlayerLeft(int actor, int master_actor);
    void Renamed(int actor, const std::string& nickname);
    void Left();
    void Deliver(const std::string& method, const RoomArgs& args, int sender_actor);
    void ClearRoom();
    RoomPlayer PlayerOf(int actor) const;

    template <typename F>
    void Notify(F&& call) {
        auto targets = targets_;
        for (MultiplayerCallbacks* target : targets)
            if (std::find(targets_.begin(), targets_.end(), target) != targets_.end()) call(*target);
    }

    bool room_open_ = true;

private:
    std::vector<MultiplayerCallbacks*> targets_;
    bool in_room_ = false;
    std::string room_name_;
    std::vector<RoomPlayer> players_;
    int local_actor_ = 0;
    int master_actor_ = 0;
};

}  // namespace services
