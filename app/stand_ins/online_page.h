#pragma once

#include <string>

// STAND-IN until the online page lands: the online page, reduced to the operations the home screen,
// the word-length picker and the friend picker call on it. The page's custom-built button is real:
// it opens the custom challenge builder.

#include "app/game_manager_script.h"
#include "app/stand_ins/stand_in_panel.h"
#include "engine/ref.h"
#include "online/choose_difficulty_script.h"
#include "online/online_levels_manager.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"

namespace quabon {

class OnlineUIScript : public StandInPanel {
public:
    engine::Ref<engine::GameObject> SetNameObj;           // the set-name popup
    engine::Ref<engine::GameObject> CompetitiveVSFriend;  // waiting for a friend
    engine::Ref<engine::GameObject> CompetitiveVSRandom;  // waiting for an opponent
    engine::Ref<engine::GameObject> PrizeObj;             // the streak-prize view
    engine::Ref<engine::GameObject> CustomBuiltUI;        // the custom challenge builder
    engine::Ref<engine::GameObject> NavBar, Swiper;
    // The stake: the picker's panel and its top bar, the card image, its flying copy and the slot.
    engine::Ref<engine::GameObject> ChooseTokens, TokensTopBar, SpentToken, TokenDestination;
    engine::Ref<engine::GameObject> FriendsToPickList;  // the friend picker of a friend match
    engine::Ref<ui::Image> Token;
    ChooseDifficultyScript::OnlineLevelType LevelType = ChooseDifficultyScript::OnlineLevelType::Five;

    // The stake check, recorded with the word length it was asked for and how the card came in
    // (the insert button, or a card dropped into the slot).
    void CheckAvailability(ChooseDifficultyScript::OnlineLevelType type, bool isDrag = false) {
        LevelType = type;
        Record("CheckAvailability " + std::to_string(5 + static_cast<int>(type)) + (isDrag ? " drag" : " button"));
    }

    // Button CustomBuilt: the builder over the page, without the navigation bar and the navigator.
    void ShowCustomBuilt() {
        Record("ShowCustomBuilt");
        if (CustomBuiltUI) CustomBuiltUI->SetActive(true);
        if (NavBar) NavBar->SetActive(false);
        if (Swiper) Swiper->SetActive(false);
    }

    void LaterSetName() { Hide(SetNameObj, "LaterSetName"); }
    // The online page greets the player or asks for a name; the smallest form only records it.
    void SetPlayerName() { Record("SetPlayerName"); }
    void CancelPlayVsFriendOnClick() { Hide(CompetitiveVSFriend, "CancelPlayVsFriendOnClick"); }
    void CancelPlayVsRandomOnClick() { Hide(CompetitiveVSRandom, "CancelPlayVsRandomOnClick"); }
    void ExitReward() { Hide(PrizeObj, "ExitReward"); }

    // The agreed match: the stake is only recorded, and the matching screen is reduced to its
    // outcome. A human match loads the match scene through the lobby; a computer match loads a
    // level of the chosen length itself.
    void SpendCardOrMoneyToPlay() { Record("SpendCardOrMoneyToPlay"); }
    void ShowMatchingScreen(bool opponent) {
        Record(opponent ? "ShowMatchingScreen human" : "ShowMatchingScreen computer");
        GameManagerScript* game = GameManagerScript::Instance.get();
        if (!game) return;
        game->IsOpponent = opponent;
        if (opponent) {
            if (PhotonLobby::Instance) PhotonLobby::Instance->LoadOnlineScene();
            return;
        }
        const auto* level = OnlineLevelsManager::Instance ? OnlineLevelsManager::Instance->DrawLevelWithWheel(game->OnlineLevelWheel) : nullptr;
        if (level) game->LoadOnlineLevel(level->GridLength, level->GridWidth, level->LevelCharacters, level->GridWords);
    }
    void Awake() override {
        PhotonRoom::OnLoadingOnline.Add(this, &OnlineUIScript::SpendCardOrMoneyToPlay);
        PhotonRoom::OnMatchingPlayers.Add(this, &OnlineUIScript::ShowMatchingScreen);
    }
    void OnDestroy() override {
        PhotonRoom::OnLoadingOnline.Remove(this, &OnlineUIScript::SpendCardOrMoneyToPlay);
        PhotonRoom::OnMatchingPlayers.Remove(this, &OnlineUIScript::ShowMatchingScreen);
    }

private:
    void Hide(const engine::Ref<engine::GameObject>& panel, const char* call) {
        Record(call);
        if (panel) panel->SetActive(false);
    }
};

}  // namespace quabon
