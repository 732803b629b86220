/*
 * Passes the player's online requests to the multiplayer service and turns its replies into static
 * events. Awake registers this object for callbacks, so an answer arrives in one of the callback
 * methods rather than from the call itself. A random search tries to join first; when that fails,
 * a room of the same letter count is made, and a taken name is drawn again. random_room_ carries
 * the kind of room from the create call to its failure.
 */
#include "online/photon_lobby.h"

#include "app/game_manager_script.h"
#include "engine/first_instance.h"
#include "engine/log.h"
#include "engine/math/random.h"
#include "online/multiplayer_service.h"
#include "online/photon_room.h"
#include "social/firebase_script.h"

namespace quabon {

namespace {
// The service's code for a room name that is taken.
constexpr int kGameIdAlreadyExists = 32766;
}  // namespace

std::string PhotonLobby::CloudUserId() { return FirebaseScript::Instance ? FirebaseScript::Instance->FirebaseID : std::string(); }

void PhotonLobby::Awake() {
    // An object that does not get the claim stops here with service_ still null, so it is not
    // registered and OnDestroy has nothing to remove.
    if (!engine::ClaimFirstInstance(Instance, this)) return;
    service_ = MultiplayerService::Get();
    if (service_) service_->AddCallbackTarget(this);
}

void PhotonLobby::OnDestroy() {
    if (service_) service_->RemoveCallbackTarget(this);
    service_ = nullptr;
}

engine::GameObject* PhotonLobby::RoomObject() const {
    if (Room) return Room.get();
    return PhotonRoom::Instance ? PhotonRoom::Instance->gameObject() : nullptr;
}

void PhotonLobby::ConnectToOnline() {
    if (!service_) return;
    // A connection already standing is reported here, since no connect call is made that
    // OnConnectedToMaster could answer.
    if (service_->IsConnectedAndReady()) {
        OnConnectedToServer.Raise();
        return;
    }
    service_->ConnectUsingSettings(GameManagerScript::Instance ? GameManagerScript::Instance->PlayerName : "");
}

void PhotonLobby::OnConnectedToMaster() {
    std::string id = service_->UserId();
    // Saved only when the id differs, so a reconnect under the same id writes nothing.
    if (GameManagerScript* game = GameManagerScript::Instance.get(); game && game->PhotonID != id) {
        game->PhotonID = id;
        game->SaveDataLocally();
    }
    OnConnectedToServer.Raise();
}

void PhotonLobby::PlayWithRandom() {
    GameManagerScript* game = GameManagerScript::Instance.get();
    // The letter count is the match filter: with 5, the join asks for a room of type 5, and after
    // a failed join OnJoinRandomFailed makes one of type 5.
    if (service_ && game) service_->JoinRandomRoom(game->OnlineLevelLettersCount, game->MaxPlayers);
    if (auto* room = RoomObject()) room->SetActive(true);
}

void PhotonLobby::CreateRoom(int type) {
    if (!service_) return;
    services::RoomSettings settings;
    settings.visible = true;
    settings.open = true;
    settings.max_players = GameManagerScript::Instance ? GameManagerScript::Instance->MaxPlayers : 2;
    settings.type = type;
    // Set before the call, because OnCreateRoomFailed reads it to tell whether another name may be
    // drawn.
    random_room_ = true;
    // The upper bound is exclusive, so the added 1 lets Room99999 be drawn too.
    service_->CreateRoom("Room" + std::to_string(engine::Random::Range(0, kMaxRoomNumber + 1)), settings);
}

void PhotonLobby::OnJoinRandomFailed(int, const std::string&) {
    if (GameManagerScript::Instance) CreateRoom(GameManagerScript::Instance->OnlineLevelLettersCount);
}

// A random room's taken name is drawn again; any other failure (and a friend room, whose name is the
// player's own) would fail the same way again: the search ends and the player is told.
void PhotonLobby::OnCreateRoomFailed(int code, const std::string& message) {
    if (code == kGameIdAlreadyExists && random_room_ && GameManagerScript::Instance)
        return CreateRoom(GameManagerScript::Instance->OnlineLevelLettersCount);
    engine::Log::warning("PhotonLobby: no room could be made: " + message);
    if (OnRoomNotMade.HasHandlers()) OnRoomNotMade.Raise();
}

void PhotonLobby::PlayWithFriend() {
    if (service_) {
        services::RoomSettings settings;
        // Kept out of random searches: the friend joins by the room's name, which is the inviter's
        // cloud user id.
        settings.visible = false;
        settings.open = true;
        settings.max_players = GameManagerScript::Instance ? GameManagerScript::Instance->MaxPlayers : 2;
        random_room_ = false;
        service_->CreateRoom(PhotonLobby::CloudUserId(), settings);
    }
    if (auto* room = RoomObject()) room->SetActive(true);
}

void PhotonLobby::FriendAccept(const std::string& name) { MatchMeWithFriend(name); }

void PhotonLobby::MatchMeWithFriend(const std::string& id) {
    if (service_) service_->JoinRoom(id);
    if (auto* room = RoomObject()) room->SetActive(true);
}

// The room is left in a friend search too: with its room component stopped, a friend who still
// joined would start a match alone against nobody, and the next search would be refused from inside it.
void PhotonLobby::CancelOnLineGame() {
    // Switched off first, so OnDisable has removed the room's callbacks before the leave is asked
    // for.
    if (auto* room = RoomObject()) room->SetActive(false);
    if (service_) service_->LeaveRoom();
}

void PhotonLobby::LoadOnlineScene() {
    if (service_ && GameManagerScript::Instance) service_->LoadLevel(GameManagerScript::Instance->onlineSceneIndex);
}

void PhotonLobby::GetFriendsStatus(const std::optional<std::vector<std::string>>& Freinds) {
    if (!Freinds || !service_) return;
    CashedFriends = *Freinds;
    service_->FindFriends(CashedFriends);
}

void PhotonLobby::OnFriendListUpdate(const std::vector<services::FriendStatus>& friends) {
    FriendStatus.clear();
    int online = 0;
    for (const auto& entry : friends) {
        FriendStatus.emplace_back(entry.user_id, entry.online);
        if (entry.online) ++online;
    }
    OnListIsReady.Raise(FriendStatus);
    OnFriendsCountIsReady.Raise(online);
}

void PhotonLobby::DisconnectPlayer() { StartRoutine(LoadMainScene()); }

// Yields a frame at a time until the service no longer reports a room, so the main scene is not
// loaded from inside one.
engine::Routine PhotonLobby::LoadMainScene() {
    if (service_) service_->LeaveRoom();
    while (service_ && service_->InRoom()) co_await engine::NextFrame{};
    if (GameManagerScript::Instance) GameManagerScript::Instance->StartRoutine(GameManagerScript::Instance->LoadScene("MainScene"));
}

}  // namespace quabon
