#pragma once

#include <string>
#include <vector>

#include "services/multiplayer/multiplayer.h"

namespace services::testing {

// A multiplayer service that keeps what the game asked of it and sent through it, and answers
// nothing by itself; a test puts it in a room and delivers messages as the other device would.
class RecordingMultiplayer final : public Multiplayer {
public:
    struct Sent {
        std::string method;
        RoomTarget target;
        RoomArgs args;
    };

    void ConnectUsingSettings(const std::string& nickname) override { calls.push_back("ConnectUsingSettings " + nickname); }
    bool IsConnectedAndReady() const override { return true; }
    std::string UserId() const override { return "me"; }
    void SetNickName(const std::string& nickname) override { calls.push_back("SetNickName " + nickname); }
    void JoinRandomRoom(int type, int max_players) override {
        calls.push_back("JoinRandomRoom " + std::to_string(type) + " " + std::to_string(max_players));
    }
    void CreateRoom(const std::string& name, const RoomSettings&) override { calls.push_back("CreateRoom " + name); }
    void JoinRoom(const std::string& name) override { calls.push_back("JoinRoom " + name); }
    void LeaveRoom() override { calls.push_back("LeaveRoom"); }
    void SetRoomOpen(bool open) override { room_open_ = open; }
    void FindFriends(const std::vector<std::string>& user_ids) override {
        std::string call = "FindFriends";
        for (const auto& id : user_ids) call += " " + id;
        calls.push_back(call);
    }

    // This player (actor 1, the master) and another in a closed room, told to nobody.
    void EnterTwoPlayerRoom() {
        Joined("Room1", 1, 1, false, {{1, "me", "me"}, {2, "them", "them"}});
    }
    // A message from the other player, through the callbacks as the service would bring it.
    void DeliverFromOther(const std::string& method, const RoomArgs& args) { Deliver(method, args, 2); }
    // The other player leaves the room; this player stays its master.
    void OtherLeaves() { PlayerLeft(2, 1); }
    // The service's answers to a search that found no room, and to a room that could not be made.
    void FailJoinRandom() {
        Notify([](MultiplayerCallbacks& t) { t.OnJoinRandomFailed(32760, "no match found"); });
    }
    void FailCreateRoom(int code, const std::string& message) {
        Notify([&](MultiplayerCallbacks& t) { t.OnCreateRoomFailed(code, message); });
    }

    std::vector<std::string> calls;
    std::vector<Sent> sent;

protected:
    void SendToRoom(const std::string& method, RoomTarget target, const RoomArgs& args) override {
        sent.push_back({method, target, args});
    }
};

}  // namespace services::testing
