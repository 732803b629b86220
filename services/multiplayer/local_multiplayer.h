#pragma once

#include <memory>
#include <string>

#include "engine/main_thread_queue.h"
#include "services/multiplayer/multiplayer.h"

namespace services {

// The multiplayer service of a game without a server: nobody else is there. A random search finds
// no room, a created room stays with this player alone (so the search falls back to the computer
// opponent), a named room cannot be joined and every friend is offline. Answers come in a later frame.
class LocalMultiplayer final : public Multiplayer {
public:
    explicit LocalMultiplayer(std::string user_id, engine::MainThreadQueue& queue = engine::MainThreadQueue::instance());
    ~LocalMultiplayer() override;

    void ConnectUsingSettings(const std::string& nickname) override;
    bool IsConnectedAndReady() const override { return ready_; }
    std::string UserId() const override { return user_id_; }
    void SetNickName(const std::string& nickname) override { nickname_ = nickname; }
    void JoinRandomRoom(int type, int max_players) override;
    void CreateRoom(const std::string& name, const RoomSettings& settings) override;
    void JoinRoom(const std::string& name) override;
    void LeaveRoom() override;
    void SetRoomOpen(bool open) override { room_open_ = open; }
    void FindFriends(const std::vector<std::string>& user_ids) override;

protected:
    void SendToRoom(const std::string& method, RoomTarget target, const RoomArgs& args) override;

private:
    void Later(std::function<void()> fn);

    engine::MainThreadQueue& queue_;
    std::string user_id_;
    std::string nickname_;
    bool ready_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
