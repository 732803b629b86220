#pragma once

#include <memory>
#include <string>

#include "services/cloud/remote_connection.h"
#include "services/multiplayer/multiplayer.h"

namespace services {

// The room service of quabon-server, over the connection's live WebSocket (one per client). Its
// events reach the game on the main thread through the connection's queue. A lost connection
// leaves the room (the server drops the player) and reports OnDisconnected; the next
// ConnectUsingSettings connects again once the socket is back.
class RemoteMultiplayer final : public Multiplayer {
public:
    explicit RemoteMultiplayer(RemoteConnection& connection);
    ~RemoteMultiplayer() override;

    void ConnectUsingSettings(const std::string& nickname) override;
    bool IsConnectedAndReady() const override { return ready_; }
    std::string UserId() const override { return user_id_; }
    void SetNickName(const std::string& nickname) override;
    void JoinRandomRoom(int type, int max_players) override;
    void CreateRoom(const std::string& name, const RoomSettings& settings) override;
    void JoinRoom(const std::string& name) override;
    void LeaveRoom() override;
    void SetRoomOpen(bool open) override;
    void FindFriends(const std::vector<std::string>& user_ids) override;

protected:
    void SendToRoom(const std::string& method, RoomTarget target, const RoomArgs& args) override;

private:
    void Handle(const nlohmann::json& event);

    RemoteConnection& connection_;
    bool wanted_ = false;  // ConnectUsingSettings was called: (re)connect when the socket is up
    bool ready_ = false;
    std::string nickname_;
    std::string user_id_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
