/*
 * Plays the match room and lobby without a network. Sending operations append a message to Sent,
 * while receivers apply one to the board, the screen and the managers; nothing here joins the two,
 * so a recorded message takes effect only when its receiver is called. CreatePlayer, Rematch and
 * FinishGame check their values before changing anything.
 */
#include "online/stand_ins/photon_room.h"

#include "app/game_manager_script.h"
#include "app/level_manager_script.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "online/match_message_checks.h"
#include "online/online_grid_ui_script.h"
#include "online/online_ui_layout_manager.h"
#include "online/stand_ins/online_level_pop_up.h"
#include "social/firebase_script.h"

namespace quabon {

namespace {

// Returns void so that a receiver can log the reason and leave in one statement.
void Refuse(const std::string& message, const std::string& why) {
    engine::Log::warning("match message \"" + message + "\" ignored: " + why);
}

bool InMatchScene() { return engine::SceneManager::GetActiveScene().name() == "Online"; }

}  // namespace

// The newest room wins: an older one is destroyed and this one survives scene loads. PhotonLobby
// does the reverse and keeps the first.
void PhotonRoom::Awake() {
    if (Instance && Instance.get() != this) engine::Destroy(Instance->gameObject());
    Instance = engine::Ref<PhotonRoom>(this);
    engine::DontDestroyOnLoad(gameObject());
}

void PhotonRoom::OnDestroy() {
    // A replaced room is destroyed after the new one has taken Instance, so it must not clear a
    // pointer that is no longer its own.
    if (Instance.get() == this) Instance = nullptr;
}

void PhotonRoom::Record(std::string name, std::string target, std::vector<Argument> arguments) {
    Sent.push_back({std::move(name), std::move(target), std::move(arguments)});
}

// Returns copies, so the result stays valid while Sent grows.
std::vector<PhotonRoom::Message> PhotonRoom::SentNamed(const std::string& name) const {
    std::vector<Message> out;
    for (const auto& m : Sent)
        if (m.name == name) out.push_back(m);
    return out;
}

void PhotonRoom::SendEmojiee(int index) { Record("RecieveEmojee", "others", {index}); }
void PhotonRoom::FinishGameResult(const std::string& result) { Record("FinishGame", "others", {result}); }
// The recorded name is the receiver's, not the sender's: IncrementCountOfWords(3) records
// "SendCount" with 3.
void PhotonRoom::IncrementCountOfWords(int Count) { Record("SendCount", "others", {Count}); }
void PhotonRoom::SendTileCode(const std::string& code) { Record("RecieveTileCode", "others", {code}); }

void PhotonRoom::SendGameInvitation() {
    // Without a FirebaseScript the invitation is still recorded, with an empty id.
    const std::string id = FirebaseScript::Instance ? FirebaseScript::Instance->FirebaseID : std::string();
    Record("SendInvitaion", "others", {id});
}

void PhotonRoom::RejectRematch() { Record("Reject", "others", {}); }

// Goes to "all", where the other messages go to "others", so the asking device is addressed too.
void PhotonRoom::LoadRematchLevel() { Record("Rematch", "all", {}); }

void PhotonRoom::StartGame(bool opponent) {
    // Set before the events are raised, so their handlers already see the game as loaded.
    isGameLoaded = true;
    if (OnLoadingOnline.HasHandlers()) OnLoadingOnline.Raise();
    if (OnMatchingPlayers.HasHandlers()) OnMatchingPlayers.Raise(opponent);
}

void PhotonRoom::GetOpponentName(const std::string& name, const platform::Bytes& sprite) {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    // Name and picture are stored first because the call below takes no arguments and has to find
    // them on the manager.
    gm->OpponentName = name;
    gm->OpponentSprite = sprite;
    gm->SetParametersForLoadingOnline();
}

void PhotonRoom::LoadedGameScene(int, int, const std::string&, const std::string&) {
    // The level hand-shake belongs to the room service.
}

void PhotonRoom::CreatePlayer(int bg, int length, int width, const std::string& chars, const std::string& words) {
    if (!match::IsBackgroundNumber(bg)) return Refuse("CreatePlayer", "background " + std::to_string(bg) + " is not 0 to 8");
    // Both checks come before any write, so a bad level also leaves OnlineBGChoosen untouched.
    if (auto why = match::MatchLevelError(length, width, chars, words); !why.empty()) return Refuse("CreatePlayer", why);
    if (GameManagerScript::Instance) GameManagerScript::Instance->OnlineBGChoosen = bg;
    if (LevelManagerScript::Instance) LevelManagerScript::Instance->LoadOnlineLevel(length, width, chars, words);
}

void PhotonRoom::RecieveEmojee(int index) {
    if (OnlineUILayoutManager::Instance) OnlineUILayoutManager::Instance->RecieveEmojee(index);
}

void PhotonRoom::FinishGame(const std::string& result) {
    // Only these two are ever sent; any other word would stop the clock with no result to show.
    if (result != "Win" && result != "Defeat") return Refuse("FinishGame", "result \"" + result + "\"");
    // Set before the board is looked up, so the match ends on the screen even when there is no
    // popup to open.
    if (OnlineUILayoutManager::Instance) OnlineUILayoutManager::Instance->GameIsFinish = true;
    auto board = OnlineGridUIScript::Instance;
    if (!board || !board->OnlineFinishPopups) return;
    // The popup's object can be off, as ShowInvitationHandler leaves it, so it is switched on
    // before a page is chosen.
    board->OnlineFinishPopups->gameObject()->SetActive(true);
    board->OnlineFinishPopups->ShowSuitablePopup(result);
}

void PhotonRoom::SendCount(int Count) {
    if (OnlineGridUIScript::Instance) OnlineGridUIScript::Instance->SetOpponentProgress(Count);
}

void PhotonRoom::SendInvitaion(const std::string& ID) {
    // Outside the "Online" scene the invitation is dropped without a log line.
    if (InMatchScene() && OnlineGridUIScript::Instance) OnlineGridUIScript::Instance->RecieveInviation(ID);
}

void PhotonRoom::Reject() {
    if (InMatchScene() && OnlineGridUIScript::Instance) OnlineGridUIScript::Instance->RejectInviation();
}

void PhotonRoom::RecieveTileCode(const std::string& code) {
    if (OnlineGridUIScript::Instance) OnlineGridUIScript::Instance->RecieveSolvedTile(code);
}

void PhotonRoom::Rematch(int length, int width, const std::string& chars, const std::string& words, int bg) {
    if (!match::IsBackgroundNumber(bg)) return Refuse("Rematch", "background " + std::to_string(bg) + " is not 0 to 8");
    if (auto why = match::MatchLevelError(length, width, chars, words); !why.empty()) return Refuse("Rematch", why);
    // Unlike CreatePlayer, this loads nothing itself: the checked level goes to the handlers, and
    // with none attached nothing happens.
    if (OnRematching.HasHandlers()) OnRematching.Raise(length, width, chars, words, bg);
}

void PhotonLobby::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = engine::Ref<PhotonLobby>(this);
}

void PhotonLobby::CancelOnLineGame() {
    ++CancelledGames;
    auto gm = GameManagerScript::Instance;
    // A friend game with no opponent yet keeps its player count. From 2, IsFriend alone leaves 2,
    // while IsFriend with IsOpponent gives 0, as does a missing game manager.
    const bool stays = gm && gm->IsFriend && !gm->IsOpponent;
    if (PhotonRoom::Instance && !stays) PhotonRoom::Instance->SetPlayersInCurrentRoom(0);
}

}  // namespace quabon
