/*
 * Takes one search from the joined room to the end of the match. OnEnable resets the state, the
 * room callbacks set readyToCount or readyToStart, and Update runs the matching countdown until
 * StartGame announces an opponent or none. In the match scene each device reports a drawn level to
 * the master, which sends one of them to all as CreatePlayer. Messages come in through
 * OnRoomMessage, which checks the name, the argument types and, for the level, the sender before
 * the receiver checks the values. isGameLoaded stops the countdowns, and timeout keeps Update from
 * repeating a failed friend search's event each frame.
 */
#include "online/photon_room.h"

#include <functional>
#include <map>

#include "app/game_manager_script.h"
#include "app/level_manager_script.h"
#include "app/ui_loading.h"
#include "online/online_grid_ui_script.h"
#include "online/online_ui_layout_manager.h"
#include "online/online_level_pop_up.h"
#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/math/random.h"
#include "engine/scene_manager.h"
#include "online/match_message_checks.h"
#include "online/multiplayer_service.h"
#include "online/online_levels_manager.h"
#include "online/photon_lobby.h"

namespace quabon {

using services::RoomArg;
using services::RoomArgs;
using services::RoomTarget;

namespace {

constexpr const char* kOnlineSceneName = "Online";

// std::get throws when the variant holds another type, so these readers are for arguments HasShape
// has already accepted.
int I(const RoomArg& arg) { return std::get<std::int32_t>(arg); }
const std::string& S(const RoomArg& arg) { return std::get<std::string>(arg); }
const platform::Bytes& B(const RoomArg& arg) { return std::get<std::vector<std::uint8_t>>(arg); }

// The argument types of a message: i an integer, s a text, b bytes.
bool HasShape(const RoomArgs& args, std::string_view shape) {
    // Equal lengths are checked first, so the loop can index both; "iiss" accepts two integers
    // followed by two texts and nothing else.
    if (args.size() != shape.size()) return false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        bool ok = (shape[k] == 'i' && std::holds_alternative<std::int32_t>(args[k])) ||
                  (shape[k] == 's' && std::holds_alternative<std::string>(args[k])) ||
                  (shape[k] == 'b' && std::holds_alternative<std::vector<std::uint8_t>>(args[k]));
        if (!ok) return false;
    }
    return true;
}

GameManagerScript* Game() { return GameManagerScript::Instance.get(); }

OnlineGridUIScript* Board() { return OnlineGridUIScript::Instance.get(); }

}  // namespace

void PhotonRoom::Awake() {
    // The newest room object takes over from the one kept since the previous search.
    if (Instance && Instance.get() != this) engine::Destroy(Instance->gameObject());
    Instance = this;
    // Has to outlive the change of scene: OnSceneLoaded starts the level hand-shake from this
    // object once the match scene is in.
    engine::DontDestroyOnLoad(gameObject());
}

void PhotonRoom::OnEnable() {
    service_ = MultiplayerService::Get();
    if (service_) service_->AddCallbackTarget(this);
    view.service = service_;
    // Clears what the last search left behind; with neither ready flag set, Update counts nothing
    // down and timeToStart stays at the full wait.
    readyToCount = readyToStart = timeout = isGameLoaded = false;
    playerInGame = 0;
    float waiting = Game() ? Game()->WaitingOpponentTimeOut : 10.0f;
    lessThanMaxPlayers = timeToStart = waiting;
    atMaxPlayers = kAgreementSeconds;
    engine::SceneManager::sceneLoaded.Add(this, &PhotonRoom::OnSceneLoaded);
}

void PhotonRoom::OnDisable() {
    if (service_) service_->RemoveCallbackTarget(this);
    engine::SceneManager::sceneLoaded.Remove(this, &PhotonRoom::OnSceneLoaded);
}

void PhotonRoom::OnDestroy() {
    if (service_) service_->RemoveCallbackTarget(this);
    service_ = nullptr;
}

// Sending.

void PhotonRoom::SendEmojiee(int index) { view.RPC("RecieveEmojee", RoomTarget::Others, {index}); }
// The names are, letter for letter, the keys of the table in OnRoomMessage, and the arguments
// follow its shapes; a name changed on one side only is ignored by the other.
void PhotonRoom::FinishGameResult(const std::string& result) { view.RPC("FinishGame", RoomTarget::Others, {result}); }
void PhotonRoom::IncrementCountOfWords(int Count) { view.RPC("SendCount", RoomTarget::Others, {Count}); }
void PhotonRoom::SendTileCode(const std::string& code) { view.RPC("RecieveTileCode", RoomTarget::Others, {code}); }
void PhotonRoom::SendGameInvitation() { view.RPC("SendInvitaion", RoomTarget::Others, {PhotonLobby::CloudUserId()}); }
void PhotonRoom::RejectRematch() { view.RPC("Reject", RoomTarget::Others); }

void PhotonRoom::LoadRematchLevel() {
    if (!Game() || !OnlineLevelsManager::Instance) return;
    const auto* level = OnlineLevelsManager::Instance->DrawLevelWithWheel(Game()->OnlineLevelWheel);
    if (!level) return engine::Log::warning("PhotonRoom: no online level has " + std::to_string(Game()->OnlineLevelWheel) + " letters");
    int bg = engine::Random::Range(0, GameManagerScript::OnlineBackgroundCount);
    // Sent to all, this device included, so both sides take the rematch level and background from
    // the same message.
    view.RPC("Rematch", RoomTarget::All, {level->GridLength, level->GridWidth, level->LevelCharacters, level->GridWords, bg});
}

int PhotonRoom::GetPlayersInCurrentRoom() const {
    return service_ && service_->InRoom() ? static_cast<int>(service_->Players().size()) : 0;
}

// The room and its countdowns.

bool PhotonRoom::IsInvitee() const { return Game() && Game()->IsFriend && !Game()->Sender; }

void PhotonRoom::CloseRoom() {
    if (service_) service_->SetRoomOpen(false);
}

void PhotonRoom::OnJoinedRoom() {
    PhotonPlayers = service_->Players();
    // The count at the moment of joining doubles as this player's number: the second to join gets
    // 2.
    playersInRoom = myNumberInRoom = static_cast<int>(PhotonPlayers.size());
    if (Game()) service_->SetNickName(Game()->PlayerName);
    int max = Game() ? Game()->MaxPlayers : 2;
    if (playersInRoom == 1) {
        // An invitee alone in the room has no inviter left to play; returning before readyToCount
        // is set keeps Update from starting anything.
        if (IsInvitee()) {
            OnInvitationIsCancelled.Raise();
            return;
        }
        readyToCount = true;
    }
    if (playersInRoom == max) {
        readyToStart = true;
        // The side that is not the master closes the full room at once; the master does it in
        // StartGame.
        if (!service_->IsMasterClient()) CloseRoom();
    }
}

// A friend room that is gone (its inviter stopped waiting), closed or full: the invitee is told as
// when it finds the room empty, and nothing starts.
void PhotonRoom::OnJoinRoomFailed(int, const std::string& message) {
    engine::Log::info("PhotonRoom: the friend room could not be joined: " + message);
    // timeout is shared with Update, so a cancellation already told there is not told again here,
    // nor the other way round.
    if (!IsInvitee() || timeout) return;
    timeout = true;
    OnInvitationIsCancelled.Raise();
}

void PhotonRoom::OnPlayerEnteredRoom(const services::RoomPlayer&) {
    PhotonPlayers = service_->Players();
    ++playersInRoom;
    if (playersInRoom == (Game() ? Game()->MaxPlayers : 2)) {
        readyToStart = true;
        if (!service_->IsMasterClient()) CloseRoom();
    }
}

bool PhotonRoom::MatchUnderWay() const {
    // isGameLoaded is already true from StartGame, before the match scene is in, so the scene
    // index is checked as well.
    if (!isGameLoaded || !Game() || !Game()->IsOpponent || currentScene != Game()->onlineSceneIndex) return false;
    // After the result a leave is just the opponent going; without a match screen the match counts
    // as still running.
    return !(OnlineUILayoutManager::Instance && OnlineUILayoutManager::Instance->GameIsFinish);
}

// An opponent gone mid-match (dropped, or left through the leave popup) would leave this side
// waiting on the clock: it ends as a win for the one who stays. Both clocks started with the
// level, so a leave heard when this clock is all but out is the other side's own time-up (its
// result leaves the room): the word counts decide it here too.
void PhotonRoom::OnPlayerLeftRoom(const services::RoomPlayer&) {
    if (!MatchUnderWay()) return;
    OnlineUILayoutManager* screen = OnlineUILayoutManager::Instance.get();
    // With 1.5 seconds left the word counts decide; with 40 left, or no screen to read the clock
    // from, the leave is a win.
    if (screen && screen->remainingTime <= kClockSkewSeconds) {
        engine::Log::info("PhotonRoom: the opponent left as the match's time ran out");
        screen->EndOnTime();
        return;
    }
    engine::Log::info("PhotonRoom: the opponent left the match");
    EndMatch("Win");
}

void PhotonRoom::Update() {
    if (isGameLoaded) return;
    float dt = engine::Time::deltaTime();
    // A full room replaces the long wait: with 10 seconds to wait and an opponent after 9,
    // timeToStart goes from 1 back to about 3 and runs down from there.
    if (readyToStart) {
        atMaxPlayers -= dt;
        lessThanMaxPlayers = atMaxPlayers;
        timeToStart = atMaxPlayers;
    } else if (readyToCount) {
        lessThanMaxPlayers -= dt;
        timeToStart = lessThanMaxPlayers;
    }
    if (timeToStart <= 0 && readyToStart) {
        // The room filled, but the inviter may have left during the agreement: an invitee with
        // fewer than 2 players present is told so instead of starting a match.
        if (IsInvitee() && GetPlayersInCurrentRoom() < 2) {
            if (!timeout) {
                timeout = true;
                OnInvitationIsCancelled.Raise();
            }
        } else {
            StartGame(true);
        }
    } else if (timeToStart <= 0 && !readyToStart) {
        // Nobody came: a random search goes on without an opponent, while a friend search reports
        // the timeout. The flag is needed because timeToStart stays at or below zero on later
        // frames.
        if (!Game() || !Game()->IsFriend) {
            StartGame(false);
        } else if (!timeout) {
            timeout = true;
            OnFriendTimeOut.Raise();
        }
    }
}

void PhotonRoom::StartGame(bool opponent) {
    isGameLoaded = true;
    if (opponent && Game()) view.RPC("GetOpponentName", RoomTarget::Others, {Game()->PlayerName, Game()->PlayerSprite});
    StartRoutine(OpponentsAreReady(opponent));
    if (service_ && service_->IsMasterClient()) CloseRoom();
}

engine::Routine PhotonRoom::OpponentsAreReady(bool opponent) {
    // This second gives the other side's name and picture time to arrive before listeners show the
    // opponent.
    co_await engine::WaitForSeconds{1};
    OnLoadingOnline.Raise();
    OnMatchingPlayers.Raise(opponent);
}

void PhotonRoom::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
    currentScene = scene.buildIndex();
    GameManagerScript* game = Game();
    // Other scenes load while this object lives on, and a match without a human opponent needs no
    // hand-shake, so only the online scene with an opponent passes.
    if (!game || currentScene != game->onlineSceneIndex || !game->IsOpponent) return;
    isGameLoaded = true;
    // Each device draws its own level here; the master passes on only one of them, so the draws
    // need not agree.
    const auto* level = OnlineLevelsManager::Instance ? OnlineLevelsManager::Instance->DrawLevelWithWheel(game->OnlineLevelWheel) : nullptr;
    if (!level) return engine::Log::warning("PhotonRoom: no online level has " + std::to_string(game->OnlineLevelWheel) + " letters");
    if (game->Loader) game->Loader->LoadOnlineScene();
    view.RPC("LoadedGameScene", RoomTarget::Master, {level->GridLength, level->GridWidth, level->LevelCharacters, level->GridWords});
}

// Receiving.

void PhotonRoom::Ignore(const std::string& method, const std::string& why) const {
    engine::Log::warning("PhotonRoom: " + method + " ignored: " + why);
}

void PhotonRoom::OnRoomMessage(const std::string& method, const RoomArgs& a, const services::RoomPlayer& sender) {
    struct Receiver {
        std::string_view shape;
        std::function<void(PhotonRoom&, const RoomArgs&)> call;
    };
    // Built once, on the first message. A shape and its lambda have to change together, since the
    // lambda indexes and reads the arguments relying on that shape.
    static const std::map<std::string, Receiver, std::less<>> receivers = {
        {"GetOpponentName", {"sb", [](PhotonRoom& r, const RoomArgs& a) { r.GetOpponentName(S(a[0]), B(a[1])); }}},
        {"LoadedGameScene", {"iiss", [](PhotonRoom& r, const RoomArgs& a) { r.LoadedGameScene(I(a[0]), I(a[1]), S(a[2]), S(a[3])); }}},
        {"CreatePlayer", {"iiiss", [](PhotonRoom& r, const RoomArgs& a) { r.CreatePlayer(I(a[0]), I(a[1]), I(a[2]), S(a[3]), S(a[4])); }}},
        {"SendCount", {"i", [](PhotonRoom& r, const RoomArgs& a) { r.SendCount(I(a[0])); }}},
        {"RecieveTileCode", {"s", [](PhotonRoom& r, const RoomArgs& a) { r.RecieveTileCode(S(a[0])); }}},
        {"RecieveEmojee", {"i", [](PhotonRoom& r, const RoomArgs& a) { r.RecieveEmojee(I(a[0])); }}},
        {"FinishGame", {"s", [](PhotonRoom& r, const RoomArgs& a) { r.FinishGame(S(a[0])); }}},
        {"SendInvitaion", {"s", [](PhotonRoom& r, const RoomArgs& a) { r.SendInvitaion(S(a[0])); }}},
        {"Reject", {"", [](PhotonRoom& r, const RoomArgs&) { r.Reject(); }}},
        {"Rematch", {"iissi", [](PhotonRoom& r, const RoomArgs& a) { r.Rematch(I(a[0]), I(a[1]), S(a[2]), S(a[3]), I(a[4])); }}},
    };
    auto it = receivers.find(method);
    if (it == receivers.end()) return Ignore(method, "no such match message");
    if (!HasShape(a, it->second.shape)) return Ignore(method, "its arguments are not of the message's types");
    // The level of a match comes from the room's master only.
    if (method == "CreatePlayer" && service_ && sender.actor != service_->MasterActor())
        return Ignore(method, "it does not come from the room's master");
    it->second.call(*this, a);
}

void PhotonRoom::GetOpponentName(const std::string& name, const platform::Bytes& sprite) {
    if (auto why = OpponentNameProblem(name); !why.empty()) return Ignore("GetOpponentName", why);
    // The picture is checked before the name is stored, so a refused message never leaves a new
    // name beside the old picture.
    if (auto why = PictureProblem(sprite); !why.empty()) return Ignore("GetOpponentName", why);
    if (!Game()) return;
    Game()->OpponentName = name;
    Game()->OpponentSprite = sprite;
    Game()->SetParametersForLoadingOnline();
}

void PhotonRoom::LoadedGameScene(int length, int width, const std::string& chars, const std::string& words) {
    if (auto why = LevelProblem(length, width, chars, words); !why.empty()) return Ignore("LoadedGameScene", why);
    if (!service_ || !service_->IsMasterClient()) return Ignore("LoadedGameScene", "this device is not the master");
    // Each device's report counts as one arrival. With two players the first makes 1 and its level
    // is dropped; the second makes 2, and the level it carries is the one sent to all.
    ++playerInGame;
    if (playerInGame != GetPlayersInCurrentRoom()) return;
    int bg = engine::Random::Range(0, GameManagerScript::OnlineBackgroundCount);
    view.RPC("CreatePlayer", RoomTarget::All, {bg, length, width, chars, words});
}

void PhotonRoom::CreatePlayer(int bg, int length, int width, const std::string& chars, const std::string& words) {
    if (auto why = BackgroundProblem(bg); !why.empty()) return Ignore("CreatePlayer", why);
    if (auto why = LevelProblem(length, width, chars, words); !why.empty()) return Ignore("CreatePlayer", why);
    if (Game()) Game()->OnlineBGChoosen = bg;
    if (LevelManagerScript::Instance) LevelManagerScript::Instance->LoadOnlineLevel(length, width, chars, words);
}

void PhotonRoom::RecieveEmojee(int index) {
    if (auto why = EmojiProblem(index); !why.empty()) return Ignore("RecieveEmojee", why);
    if (OnlineUILayoutManager::Instance) OnlineUILayoutManager::Instance->RecieveEmojee(index);
}

// This device's result comes from its own board and clock. The other side's word is taken only
// as far as what this side heard of its play bears it out: "Defeat" (the sender revealed the whole
// grid) once its word count has reached the grid's words. A "Win" (the sender gives up) ends
// nothing by itself: the sender's leave that follows does.
void PhotonRoom::FinishGame(const std::string& result) {
    if (auto why = ResultProblem(result); !why.empty()) return Ignore("FinishGame", why);
    OnlineGridUIScript* board = Board();
    if (!board) return Ignore("FinishGame", "no match board");
    if (result != "Defeat") return Ignore("FinishGame", "a give-up ends the match when the player leaves it");
    // The text names the receiver's result, and the count has to be in first: at 7 of 10 words
    // "Defeat" is ignored, at 10 of 10 it ends the match here.
    if (board->solvedByOpponent < board->numberOfWordsInTheGrid)
        return Ignore("FinishGame", "the opponent's word count (" + std::to_string(board->solvedByOpponent) + " of " +
                                        std::to_string(board->numberOfWordsInTheGrid) + ") has not finished the grid");
    EndMatch(result);
}

void PhotonRoom::EndMatch(const std::string& result) {
    // Set before the popup, and even without a board, so MatchUnderWay turns false and the
    // opponent's later leave does not bring a second result.
    if (OnlineUILayoutManager::Instance) OnlineUILayoutManager::Instance->GameIsFinish = true;
    OnlineGridUIScript* board = Board();
    if (!board || !board->OnlineFinishPopups) return;
    board->OnlineFinishPopups->gameObject()->SetActive(true);
    board->OnlineFinishPopups->ShowSuitablePopup(result);
}

void PhotonRoom::SendCount(int Count) {
    if (auto why = CountProblem(Count); !why.empty()) return Ignore("SendCount", why);
    if (OnlineGridUIScript* board = Board()) board->SetOpponentProgress(Count);
}

void PhotonRoom::SendInvitaion(const std::string& ID) {
    if (engine::SceneManager::GetActiveScene().name() != kOnlineSceneName) return;
    // CloudUserId is empty before sign-in, and an empty id names no room to join.
    if (ID.empty()) return Ignore("SendInvitaion", "no inviter id");
    if (OnlineGridUIScript* board = Board()) board->RecieveInviation(ID);
}

void PhotonRoom::Reject() {
    if (engine::SceneManager::GetActiveScene().name() != kOnlineSceneName) return;
    if (OnlineGridUIScript* board = Board()) board->RejectInviation();
}

void PhotonRoom::RecieveTileCode(const std::string& code) {
    // Checked against the grid on screen, however the match was launched.
    OnlineGridUIScript* board = Board();
    // The board comes first because its length and width are the bounds the code is checked
    // against.
    if (!board) return Ignore("RecieveTileCode", "no match board");
    if (auto why = CellCodeProblem(code, board->length, board->width); !why.empty()) return Ignore("RecieveTileCode", why);
    board->RecieveSolvedTile(code);
}

// bg comes last here but first in CreatePlayer, as the shapes iissi and iiiss have it. Nothing is
// built yet: listeners get the level through OnRematching and build it when they are ready.
void PhotonRoom::Rematch(int length, int width, const std::string& chars, const std::string& words, int bg) {
    if (auto why = BackgroundProblem(bg); !why.empty()) return Ignore("Rematch", why);
    if (auto why = LevelProblem(length, width, chars, words); !why.empty()) return Ignore("Rematch", why);
    OnRematching.Raise(length, width, chars, words, bg);
}

}  // namespace quabon
