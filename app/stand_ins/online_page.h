#pragma once

#include <string>

// STAND-INS until their screens land: the word-length picker and the two invitation popups,
// reduced to the operations the home screen and the online page call on them.

#include "app/game_manager_script.h"
#include "app/stand_ins/stand_in_panel.h"

namespace quabon {

// The word-length picker; closing it also drops a waiting panel left over inside it. A slide moves
// the centred card at once (no carousel drawn); the layouts are only recorded.
class ChooseDifficultyScript : public StandInPanel {
public:
    enum class OnlineLevelType { Five = 0, Six = 1, Seven = 2, Eight = 3 };

    OnlineLevelType OnlineType = OnlineLevelType::Five;
    int wheelCount = 0;

    void ExitOnClick() { Close("ExitOnClick"); }
    // isRight true: the next shorter word length.
    void SlideDifficulty(bool isRight) {
        Record(isRight ? "SlideDifficulty shorter" : "SlideDifficulty longer");
        if (isRight ? wheelCount <= 0 : wheelCount >= 3) return;
        wheelCount += isRight ? -1 : 1;
        OnlineType = static_cast<OnlineLevelType>(wheelCount);
        if (GameManagerScript::Instance) GameManagerScript::Instance->OnlineLevelLettersCount = 5 + wheelCount;
    }
    void SetupLayout(int count) { Record("SetupLayout " + std::to_string(count)); }
    void SetWheelsForTutorial(int count) { Record("SetWheelsForTutorial " + std::to_string(count)); }
    // Opens on the 6-letter card around the online tutorial, else on 5 letters.
    void OnEnable() override {
        auto* game = GameManagerScript::Instance.get();
        const bool tutorial_done = game && game->OnlineTutorial && !game->returnFromIngameForOnlineTutorial;
        wheelCount = tutorial_done ? 0 : 1;
        OnlineType = static_cast<OnlineLevelType>(wheelCount);
        if (game) game->OnlineLevelLettersCount = 5 + wheelCount;
    }
};

class RoundInvitationScript : public StandInPanel {
public:
    void NotNowOnClick() { Close("NotNowOnClick"); }
    // The invitation shown again after a card top-up, or accepted at once; recorded until the
    // invitations land.
    void Show(const std::string& opponentId) { Record("Show " + opponentId); }
    void GoOnClick() { Close("GoOnClick"); }
};

class OnlineInvitationRejection : public StandInPanel {
public:
    // Scales the popup in and cancels the pending friend game; recorded until the invitations land.
    void ShowPopup() { Record("ShowPopup"); }
    void Back_Button_OnClick() { Close("Back_Button_OnClick"); }
};

}  // namespace quabon
