#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "services/multiplayer/multiplayer.h"

namespace quabon {

// Friends' online status, id to online flag, in the order the ids were asked.
using FriendStatusList = std::vector<std::pair<std::string, bool>>;

using ConnectedToServer = engine::Event<>;
using FriendListReady = engine::Event<const FriendStatusList&>;
using NumberOfOnlineFriends = engine::Event<int>;

// The player's door to the multiplayer service: connects on demand, finds a random opponent by the
// room property "Type" or makes a room, opens and joins friend rooms, leaves, loads the match scene
// and asks which friends are online. Every search activates `Room`, whose PhotonRoom follows it.
class PhotonLobby : public engine::Behaviour, public services::MultiplayerCallbacks {
public:
    static inline engine::Ref<PhotonLobby> Instance;
    static inline ConnectedToServer OnConnectedToServer;
    static inline FriendListReady OnListIsReady;
    static inline NumberOfOnlineFriends OnFriendsCountIsReady;
    // The search's room could not be made (other than by a taken name, which is drawn again).
    static inline engine::Event<> OnRoomNotMade;

    // A random room's name is "Room" and a number from 0 to this.
    static constexpr int kMaxRoomNumber = 99999;

    engine::Ref<engine::GameObject> Room;
    std::vector<std::string> CashedFriends;
    FriendStatusList FriendStatus;

    void ConnectToOnline();
    void PlayWithRandom();
    void CreateRoom(int type);
    void PlayWithFriend();
    void FriendAccept(const std::string& name);
    void MatchMeWithFriend(const std::string& id);
    void CancelOnLineGame();
    void LoadOnlineScene();
    void GetFriendsStatus(const std::optional<std::vector<std::string>>& Freinds);
    void DisconnectPlayer();
    engine::Routine LoadMainScene();
    // The player's cloud user id, which names a friend room; empty before sign-in.
    static std::string CloudUserId();

    void OnConnectedToMaster() override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnFriendListUpdate(const std::vector<services::FriendStatus>& friends) override;

    void Awake() override;
    void OnDestroy() override;

private:
    // The scene's room object, or (in the match scene) the one kept from the search.
    engine::GameObject* RoomObject() const;
    services::Multiplayer* service_ = nullptr;
    bool random_room_ = false;  // the room being made is a random search's (its name is drawn)
};

}  // namespace quabon
