#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class OnlineLevelPopUp;
class DictionaryTranslationPopUI;
class TranslationScript;
class XpBar;

// The heads-up layer of a match: the clock on the device's wall clock, the leave popup, the emoji
// panel and the bubble of a received emoji, and the back key of the match scene.
class OnlineUILayoutManager : public engine::Behaviour {
public:
    static inline engine::Ref<OnlineUILayoutManager> Instance;

    // The clock.
    int minutes = 0;
    engine::Clock::WallTime currentTime{}, lastTime{};
    std::chrono::milliseconds difference{0};
    engine::Ref<ui::Text> timeText;
    float remainingTime = 0;
    bool GameIsFinish = false;
    bool AlarmStarted = false;
    bool FinishTimerEffect = false;
    engine::Ref<ui::Image> Effect;
    std::vector<engine::Ref<ui::Image>> TimerLeaves;

    // The leave popup (child 0 is the panel that scales).
    engine::Ref<engine::GameObject> leaveOnlinePopup;
    engine::Ref<ui::Button> back, stay, leave;

    // Emoji.
    engine::Ref<ui::Button> EmojiBtn, EmojiPopupBtn;
    engine::Ref<engine::GameObject> EmojiPanel;
    std::vector<engine::Ref<ui::Button>> Em;  // Em1 .. Em6
    std::vector<ui::Sprite> em;               // em1 .. em6
    engine::Ref<ui::Image> EmojiSentToOpponent, EmojiRecievedFromOpponent;

    // Panels the back key consults.
    engine::Ref<OnlineLevelPopUp> Popup;
    engine::Ref<engine::GameObject> PlayAgian, GameInvitation, InvitationRejected, NotEnoughCards;
    engine::Ref<DictionaryTranslationPopUI> Translator;
    engine::Ref<TranslationScript> TranslatorSelector;
    engine::Ref<engine::GameObject> XP;
    engine::Ref<XpBar> XPBarScript;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ResetLayout();
    // The match's time is up: the clock shows 00:00 and the board's word counts decide the result.
    void EndOnTime();
    void RecieveEmojee(int index);
    void QuitTheGame();
    void ShowLeavePopup();
    void KeepInOnlineMode();
    void LeaveOnlineMode();
    void EmojiOnClick();
    void EmojiOnClick(int index);
    void ExitEmojiPanel();
    void FinishLevelHandler();

    // How often the time-up result has been asked of the board (once per match).
    int timeUpResults() const { return time_up_results_; }
    // The player chose to leave the match through the leave popup.
    bool leaving() const { return leaving_; }

private:
    void TimerFading(ui::Image* image);
    void RunLeaf(engine::Ref<ui::Image> leaf, float alpha, float seconds);
    void TimerEffect();
    void BackKey();
    int time_up_results_ = 0;
    bool leaving_ = false;
};

}  // namespace quabon
