#pragma once

#include <string>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class OnlineLevelPopUp;

// The overlay that turns a finished match into the next one on the same board: a new random
// opponent, a rematch with the same friend, or a fresh level against the computer. It shows the VS
// screen, builds the next level and spends one card of the match colour, once per opening and
// never below zero.
class PlayOnlineAgain : public engine::Behaviour {
public:
    static constexpr float kAnswerSeconds = 10;
    static constexpr float kFriendGoneSeconds = 2;
    static constexpr float kDesignRatio = 1.77972f;

    engine::Ref<engine::GameObject> PlayVSRandomPanel, PlayVSFriendPanel, RejectPlayer, MatchingPlayersScreen;
    engine::Ref<engine::GameObject> bgImg, MatchPlayersBG;
    engine::Ref<ui::Button> BackFromRandom, BackFromFriend, BackFromReject;
    engine::Ref<ui::Text> PlayerName, opponentName;
    engine::Ref<ui::Image> playerImg, opponentImg, playerImgParent, opponentImgParent, playerHemlet, opponentHemlet, vsLogo;
    engine::Ref<engine::Transform> playerInMatchScreen, opponentInMatchScreen;
    engine::Vector3 playerInMatchScreenPos{}, opponentInMatchScreenPos{};
    engine::Ref<engine::Transform> Container, LettersParent;
    engine::Ref<OnlineLevelPopUp> PopupScript;

    float responseTime = kAnswerSeconds;
    bool StartResponse = false;

    int Length = 0, Width = 0;
    std::string Chars, Words;
    int bgIndex = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void ShowRandom();
    void ShowFriend();
    void ShowRejectInvitation();
    void GoBackToFinishGamePopUp();
    void CancelPlayingVsRandom();
    void CancelPlayingVsFriend();
    void ShowInvitationHandler();
    void GetMatchLevelData(int length, int width, std::string chars, std::string words, int bg);
    void ShowMatchingScreen(bool isOpponent);
    void InitializeGridToPlayAgain(int length, int width, const std::string& chars, const std::string& words, int bg);
    engine::Routine InitLevel(int length, int width, std::string chars, std::string words, int bg);

    // The uniform scale of the backdrops for a screen of this size.
    static float BackdropScale(float width, float height);

private:
    void Unsubscribe();
    void SpendCard();
    void Leave();
    void StartNextMatch(bool isOpponent);

    // One VS screen, so one next match and one card, per opening of the overlay.
    bool matching_ = false;
    bool leaving_ = false;
};

}  // namespace quabon
