#pragma once

#include <functional>
#include <string>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class UI_Manageer;
class PlayOnlineAgain;
class OnlineLevelPopUp;

// Which copy of the invitation popup this is.
enum class InvitationType { Main = 0, InGame = 1 };

// An incoming game invitation with a 10-second life: on the home screen a friend's invitation from
// the cloud (its entry "id-name-colour"), in the match scene the opponent's rematch invitation.
// Go joins the friend (or asks for the rematch level); Not now declines; the time-out lets it go.
class RoundInvitationScript : public engine::Behaviour {
public:
    static constexpr float kScaleSeconds = 0.2f;

    InvitationType Type = InvitationType::Main;
    std::string friendId;
    std::string FriendIDInMain;
    std::string type;
    float timer = 0;
    bool TimeOut = false;

    // Scene references.
    engine::Ref<engine::GameObject> popup;
    engine::Ref<ui::Button> GoBtn, NotNow;
    engine::Ref<ui::Text> OpponentName, LevelTypeMsg;
    engine::Ref<ui::Image> OpponentImg, Mask, Hemlet;
    engine::Ref<UI_Manageer> Manager;
    engine::Ref<engine::GameObject> TokensSelector;
    engine::Ref<PlayOnlineAgain> PlayAgain;
    engine::Ref<OnlineLevelPopUp> popupScript;

    void Show(const std::string& ID);
    void GoOnClick();
    void Play();
    void NotNowOnClick();
    void TimeOutHandler();

    // True once this opening was answered (Go, Not now or the time-out): a second answer is ignored.
    bool Answered() const { return answered_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowMain(const std::string& entry);
    void ShowInGame();
    void ShowLevelType();
    // Scales the panel away, then runs `then` (if any) and hides the popup.
    void Close(std::function<void()> then);
    void ForgetInvitation();
    void ReturnToResultPage();
    bool answered_ = false;
    bool showing_ = false;  // a whole cloud invitation is open
};

}  // namespace quabon
