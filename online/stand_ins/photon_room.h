#pragma once

// Smallest form of the match room and the matchmaking lobby until the multiplayer client lands: the
// operations the match board and screen call record what they would send, and the receivers do on
// this device what a message from the other device does, so a test can deliver one.

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core.h"
#include "platform/files/file_io.h"

namespace quabon {

class PhotonRoom : public engine::Behaviour {
public:
    static inline engine::Ref<PhotonRoom> Instance;

    using PlayerIsLoadingGame = engine::Event<>;
    using MatchingPlayers = engine::Event<bool>;
    using FriendIsBusy = engine::Event<>;
    using InvitationIsCancelled = engine::Event<>;
    using RematchFreinds = engine::Event<int, int, const std::string&, const std::string&, int>;
    static inline PlayerIsLoadingGame OnLoadingOnline;
    static inline MatchingPlayers OnMatchingPlayers;
    static inline FriendIsBusy OnFriendTimeOut;
    static inline InvitationIsCancelled OnInvitationIsCancelled;
    static inline RematchFreinds OnRematching;

    bool isGameLoaded = false;
    int currentScene = 0;

    // One message as it would go out: its name, its target ("others", "all", "master") and its
    // arguments in order.
    using Argument = std::variant<int, std::string, platform::Bytes>;
    struct Message {
        std::string name;
        std::string target;
        std::vector<Argument> arguments;
    };
    std::vector<Message> Sent;

    void Awake() override;
    void OnDestroy() override;

    // Operations called by other parts.
    void SendEmojiee(int index);
    void FinishGameResult(const std::string& result);
    void IncrementCountOfWords(int Count);
    void SendTileCode(const std::string& code);
    void SendGameInvitation();
    void RejectRematch();
    void LoadRematchLevel();
    int GetPlayersInCurrentRoom() const { return playersInRoom_; }
    void StartGame(bool opponent);

    // Receivers of the other device's messages.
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

    // Messages of one name sent so far.
    std::vector<Message> SentNamed(const std::string& name) const;
    void SetPlayersInCurrentRoom(int n) { playersInRoom_ = n; }

private:
    void Record(std::string name, std::string target, std::vector<Argument> arguments);
    int playersInRoom_ = 2;
};

class PhotonLobby : public engine::Behaviour {
public:
    static inline engine::Ref<PhotonLobby> Instance;

    int CancelledGames = 0;  // calls of CancelOnLineGame

    void Awake() override;
    void CancelOnLineGame();
};

}  // namespace quabon
