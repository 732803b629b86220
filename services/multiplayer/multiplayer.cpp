/*
 * Keeps a local copy of the current room and passes its changes to the registered callback
 * targets. Derived services call the protected methods when something happens; where these notify,
 * the copy is updated first, so a callback already reads the new state. Joined fills the copy and
 * ClearRoom resets it. Outside a room, arrivals, departures and messages are dropped.
 */
#include "services/multiplayer/multiplayer.h"

#include "engine/scene_manager.h"

namespace services {

// Targets are plain pointers and not owned here, so one must be removed before it is destroyed.
// Adding a target twice still gives it one call per event.
void Multiplayer::AddCallbackTarget(MultiplayerCallbacks* target) {
    if (std::find(targets_.begin(), targets_.end(), target) == targets_.end()) targets_.push_back(target);
}

void Multiplayer::RemoveCallbackTarget(MultiplayerCallbacks* target) { std::erase(targets_, target); }

void Multiplayer::Send(const std::string& method, RoomTarget target, const RoomArgs& args) {
    if (!in_room_) return;
    if (target == RoomTarget::All) Deliver(method, args, local_actor_);
    SendToRoom(method, target, args);
}

void Multiplayer::LoadLevel(int build_index) { engine::SceneManager::LoadScene(build_index); }

void Multiplayer::Joined(std::string name, int local_actor, int master_actor, bool open, std::vector<RoomPlayer> players) {
    in_room_ = true;
    room_name_ = std::move(name);
    local_actor_ = local_actor;
    master_actor_ = master_actor;
    room_open_ = open;
    players_ = std::move(players);
    Notify([](MultiplayerCallbacks& t) { t.OnJoinedRoom(); });
}

void Multiplayer::Entered(RoomPlayer player) {
    if (!in_room_) return;
    players_.push_back(player);
    Notify([&player](MultiplayerCallbacks& t) { t.OnPlayerEnteredRoom(player); });
}

void Multiplayer::PlayerLeft(int actor, int master_actor) {
    if (!in_room_) return;
    // Copied before the erase, because the callback still needs the leaver's id and name. If
    // master 1 leaves and 2 takes over, targets get OnPlayerLeftRoom for 1, then
    // OnMasterClientSwitched for 2.
    RoomPlayer leaver = PlayerOf(actor);
    std::erase_if(players_, [actor](const RoomPlayer& p) { return p.actor == actor; });
    bool switched = master_actor != master_actor_;
    master_actor_ = master_actor;
    Notify([&leaver](MultiplayerCallbacks& t) { t.OnPlayerLeftRoom(leaver); });
    if (switched) {
        RoomPlayer master = PlayerOf(master_actor);
        Notify([&master](MultiplayerCallbacks& t) { t.OnMasterClientSwitched(master); });
    }
}

void Multiplayer::Renamed(int actor, const std::string& nickname) {
    for (RoomPlayer& p : players_)
        if (p.actor == actor) p.nickname = nickname;
}

void Multiplayer::Left() {
    ClearRoom();
    Notify([](MultiplayerCallbacks& t) { t.OnLeftRoom(); });
}

void Multiplayer::Deliver(const std::string& method, const RoomArgs& args, int sender_actor) {
    if (!in_room_) return;
    RoomPlayer sender = PlayerOf(sender_actor);
    Notify([&](MultiplayerCallbacks& t) { t.OnRoomMessage(method, args, sender); });
}

void Multiplayer::ClearRoom() {
    in_room_ = false;
    room_name_.clear();
    players_.clear();
    local_actor_ = master_actor_ = 0;
    room_open_ = true;
}

RoomPlayer Multiplayer::PlayerOf(int actor) const {
    for (const RoomPlayer& p : players_)
        if (p.actor == actor) return p;
    // An actor that is not in the list still yields a player, with its number and empty texts.
    return RoomPlayer{actor, {}, {}};
}

}  // namespace services
