#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "online/streak_track.h"

namespace ui {
class Canvas;
}

namespace quabon {

class OnlineUILayoutManager;
class NotEnoughCardsScript;
class PlayOnlineAgain;
class XpBar;

// The end-of-match popup: the Win, Draw or Defeat page, a win's rewards (coins, a card, a star, a
// step on the streak track, online points), the streak chests, the star's flight into the
// experience bar, and the ways on: play again behind the card gate, or back to the online page.
// A match pays at most one result: the first result of a board's level is shown, later ones are
// dropped until the board builds its next level.
class OnlineLevelPopUp : public engine::Behaviour {
public:
    using OnlineLevelFinished = engine::Event<>;
    static inline OnlineLevelFinished OnLevelCompleted;

    enum class LevelResault { Win = 0, Defeat = 1, Draw = 2, None = 3 };

    // Coins and cards of a win.
    static constexpr int kWinCoins = 15;
    // Seconds added to the clock's remainder in the points of a win.
    static constexpr float kPointsSeconds = 30;

    // Result pages, kept at scale 0 while hidden.
    engine::Ref<engine::GameObject> WinPopup, DrawPopup, DefeatPopup;
    engine::Ref<engine::GameObject> winSun, WinEffect, secondGroupWinPopup, thirdGroupWinPopup;
    engine::Ref<ui::Button> BackWin, BackDraw, BackDefeat, PlayAgainWin, PlayAgainDraw, PlayAgainDefeat;
    engine::Ref<ui::Text> PlayAgainWinTxt, PlayAgainDrawTxt, PlayAgainDefeatTxt;
    // Draw page faces.
    engine::Ref<ui::Text> playerName, opponentName;
    engine::Ref<ui::Image> playerImg, opponentImg, playerMask, opponentMask, playerHemlet, opponentHemlet;
    engine::Ref<ui::Canvas> DictionaryButton;
    // Streak track and chest information.
    StreakTrack Track;
    engine::Ref<ui::Button> greenPrize, redPrize, bluePrize, Exit_Streak;
    engine::Ref<engine::GameObject> StreaksPrizes;
    engine::Ref<ui::Text> GreenMessage, RedMessage, BlueMessage;
    // Neighbours.
    engine::Ref<NotEnoughCardsScript> NotEnoughTokens;
    engine::Ref<OnlineUILayoutManager> Manager;
    engine::Ref<PlayOnlineAgain> PlayAgainScript;
    engine::Ref<XpBar> XP;
    engine::Ref<engine::GameObject> XPTop;
    engine::Ref<engine::Transform> Timer, star, dicPosForWin;
    // The popup's own backdrop, faded in under a result.
    engine::Ref<ui::Image> Backdrop;

    LevelResault Resault = LevelResault::None;
    float playerPoints = 0;
    int winSeriesCount = 0;
    // The result words taken, in order: one per match, whatever else arrives.
    std::vector<std::string> ResultsShown;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void LevelCompleted();
    void QuitLevel();
    void ShowSuitablePopup(const std::string& name);
    void HidePopup();
    void ReturnToPopupFromFriendRecetion();
    std::string GetResault() const;
    void SetButtons(bool status);
    void PlayAgain(LevelResault result);
    void CheckCards(LevelResault result, bool isFriend);
    void PlayOnlineLevelAgain(bool isFriend);
    void ShowNotEnough(const std::string& res);
    void GoToOnlineSection();
    void ShowPrizes(const std::string& type);
    void ExitStreakOnClick();
    void GiveRewards();
    void SetStreakStatus(int streak);
    void AddStar();
    void FillPlayerOpponentData();
    void SendEvents(const std::string& status);

    // The win-series multiplier of the points, by wins in a row after the current win.
    static float Multiplier(int winsInARow);
    // The points of a win, in single precision.
    static float WinPoints(int winsInARow, float remainingSeconds, int letters);
    // The page object of a result; none for None.
    engine::GameObject* PageOf(LevelResault result) const;

private:
    bool TakeResult();
    void SetSorting(bool on);
    void WireButtons();
    void SetCaptions();
    void OnBackdropShown(const std::string& name);

    bool wired_ = false;
    bool star_start_known_ = false;
    engine::Vector3 star_start_{};
    // The board level whose result was taken: one result per match.
    int paid_level_ = -1;
    // A way on was taken from the page shown: a second press does nothing.
    bool choice_taken_ = false;
};

}  // namespace quabon
