#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "online/photon_view.h"
#include "platform/files/file_io.h"
#include "services/multiplayer/multiplayer.h"

namespace quabon {

using PlayerIsLoadingGame = engine::Event<>;
using MatchingPlayers = engine::Event<bool>;
using FriendIsBusy = engine::Event<>;
using InvitationIsCancelled = engine::Event<>;
using RematchFreinds = engine::Event<int, int, std::string, std::string, int>;

// The room component of a match: it follows the room the lobby joined or created, counts the
// players, runs the waiting (10 s) and agreement (3 s) countdowns, falls back to the computer
// opponent, announces the agreed match, runs the level hand-shake in the match scene and carries
// every match message. A message received is checked before use; a bad one is logged and ignored.
class PhotonRoom : public engine::Behaviour, public services::MultiplayerCallbacks {
public:
    static inline engine::Ref<PhotonRoom> Instance;
    static inline PlayerIsLoadingGame OnLoadingOnline;
    static inline MatchingPlayers OnMatchingPlayers;
    static inline FriendIsBusy OnFriendTimeOut;
    static inline InvitationIsCancelled OnInvitationIsCancelled;
    static inline RematchFreinds OnRematching;

    static constexpr float kAgreementSeconds = 3;
    // How far apart the two devices' match clocks may be: they start as each builds the level.
    static constexpr float kClockSkewSeconds = 2;

    PhotonView view;
    bool isGameLoaded = false;
    int currentScene = 0;
    std::vector<services::RoomPlayer> PhotonPlayers;
    int playersInRoom = 0;
    int myNumberInRoom = 0;
    int playerInGame = 0;
    bool readyToCount = false;
    bool readyToStart = false;
    bool timeout = false;
    float lessThanMaxPlayers = 0;
    float atMaxPlayers = 0;
    float timeToStart = 0;

    // Operations called by the board, the match screen and the popups.
    void SendEmojiee(int index);
    void FinishGameResult(const std::string& result);
    void IncrementCountOfWords(int Count);
    void SendTileCode(const std::string& code);
    void SendGameInvitation();
    void RejectRematch();
    void LoadRematchLevel();
    int GetPlayersInCurrentRoom() const;
    engine::Routine OpponentsAreReady(bool opponent);
    void StartGame(bool opponent);

    // Receivers of match messages.
    void GetOpponentName(const std::string& name, const platform::Bytes& sprite);
    void LoadedGameScene(int length, int width, const std::string& chars, const std::string& words);
    void CreatePlayer(int bg, int length, int width, const std::string& chars, const std::string& words);
    void RecieveEmojee(int index);
    void FinishGame(const std::string& result);
    void SendCount(int Count);
    void SendInvitaion(const std::string& ID);
    void Reject();
    void RecieveTileCode(const std::string& code);
    void Rematch(int length, int width, const std::string& chars, const std::string& words, int bg);

    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);

    // Multiplayer callbacks.
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnPlayerEnteredRoom(const services::RoomPlayer& player) override;
    void OnPlayerLeftRoom(const services::RoomPlayer& player) override;
    void OnRoomMessage(const std::string& method, const services::RoomArgs& args, const services::RoomPlayer& sender) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool IsInvitee() const;
    bool MatchUnderWay() const;
    void CloseRoom();
    void EndMatch(const std::string& result);
    void Ignore(const std::string& method, const std::string& why) const;

    services::Multiplayer* service_ = nullptr;
    // The grid of the match being played, for the cell codes received.
};

}  // namespace quabon
