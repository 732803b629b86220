/*
 * Ends an online match on this device and shows its result page. LevelCompleted and QuitLevel send
 * the other player the opposite result, then meet in ShowSuitablePopup, which raises
 * OnLevelCompleted, stores Resault and opens the page. Later calls work from Resault: one reopens
 * the page, another turns it into a lower-case word.
 */
#include "online/stand_ins/online_level_pop_up.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "online/online_ui_layout_manager.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"

namespace quabon {

namespace {

// The scene reference comes first and the shared instance is the fallback. Both can be null, so
// callers test the result.
OnlineUILayoutManager* ScreenOf(const engine::Ref<OnlineUILayoutManager>& manager) {
    return manager ? manager.get() : OnlineUILayoutManager::Instance.get();
}

bool AgainstHuman() { return GameManagerScript::Instance && GameManagerScript::Instance->IsOpponent; }

}  // namespace

void OnlineLevelPopUp::LevelCompleted() {
    if (AgainstHuman()) {
        if (auto* screen = ScreenOf(Manager)) screen->GameIsFinish = true;
        // The word is the receiver's result, not this player's: a win here sends "Defeat", which
        // FinishGame passes unchanged to the other popup.
        if (PhotonRoom::Instance) PhotonRoom::Instance->FinishGameResult("Defeat");
    }
    ShowSuitablePopup("Win");
}

void OnlineLevelPopUp::QuitLevel() {
    if (AgainstHuman()) {
        if (auto* screen = ScreenOf(Manager)) screen->GameIsFinish = true;
        if (PhotonRoom::Instance) PhotonRoom::Instance->FinishGameResult("Win");
    }
    ShowSuitablePopup("Defeat");
}

void OnlineLevelPopUp::ShowSuitablePopup(const std::string& name) {
    // Handlers run before the name is checked, while Resault still holds its earlier value.
    if (OnLevelCompleted.HasHandlers()) OnLevelCompleted.Raise();
    LevelResault result = LevelResault::None;
    const char* sound = nullptr;
    if (name == "Win") result = LevelResault::Win, sound = "won";
    else if (name == "Draw") result = LevelResault::Draw, sound = "draw";
    else if (name == "Defeat") result = LevelResault::Defeat, sound = "defeat";
    // An unknown word leaves the pages and Resault as they were. Past this line sound is never
    // null.
    if (result == LevelResault::None) return;
    // Whatever ends the match ends it for this screen: the board takes no more words.
    if (auto* screen = ScreenOf(Manager)) screen->GameIsFinish = true;
    Resault = result;
    ResultsShown.push_back(name);
    if (WinPopup) WinPopup->SetActive(result == LevelResault::Win);
    if (DrawPopup) DrawPopup->SetActive(result == LevelResault::Draw);
    if (DefeatPopup) DefeatPopup->SetActive(result == LevelResault::Defeat);
    for (const auto& page : {WinPopup, DrawPopup, DefeatPopup})
        if (page && page->activeSelf()) {
            // Starting from zero makes the half-second tween grow the page into view.
            page->transform()->SetLocalScale({0, 0, 0});
            engine::Tweens::Scale(page->transform(), 1.0f, 0.5f).SetTarget(this);
        }
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayOnlineEffects(sound);
}

void OnlineLevelPopUp::HidePopup() {
    for (const auto& page : {WinPopup, DrawPopup, DefeatPopup})
        if (page) page->SetActive(false);
}

void OnlineLevelPopUp::ReturnToPopupFromFriendRecetion() {
    // Until a result was shown there is no page to bring back.
    if (Resault == LevelResault::None) return;
    if (WinPopup) WinPopup->SetActive(Resault == LevelResault::Win);
    if (DrawPopup) DrawPopup->SetActive(Resault == LevelResault::Draw);
    if (DefeatPopup) DefeatPopup->SetActive(Resault == LevelResault::Defeat);
    for (const auto& page : {WinPopup, DrawPopup, DefeatPopup})
        if (page && page->activeSelf()) engine::Tweens::Scale(page->transform(), 1.0f, 0.5f).SetTarget(this);
}

void OnlineLevelPopUp::GoToOnlineSection() {
    auto gm = GameManagerScript::Instance;
    if (AudioManagerScript::Instance) {
        AudioManagerScript::Instance->PlayClick();
        AudioManagerScript::Instance->PlayOnlineBG("online_main");
    }
    if (!gm) return;
    gm->returnFromIngameToOnline = true;
    gm->StartRoutine(gm->LoadScene("MainScene"));
    transform()->SetLocalScale({0, 0, 0});
    // With IsOpponent set, CancelOnLineGame cannot take its waiting-friend exception, so the
    // room's player count drops to 0.
    if (gm->IsOpponent && PhotonLobby::Instance) PhotonLobby::Instance->CancelOnLineGame();
}

std::string OnlineLevelPopUp::GetResault() const {
    switch (Resault) {
        case LevelResault::Win: return "win";
        case LevelResault::Defeat: return "defeat";
        case LevelResault::Draw: return "draw";
        case LevelResault::None: break;
    }
    return "";
}

}  // namespace quabon
