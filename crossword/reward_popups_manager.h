#pragma once

#include <array>
#include <string>

#include "engine/clock.h"
#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quabon {

class CareerLevelRewardPopUp;
class DailyChallengeTimer;

// Turns a won career or daily level into its level-complete popup: blocks the board, and 1.5 s later
// animates in the popup that Popup_Index names, then hands the reward over to that popup.
class Reward_Popups_Manager : public engine::Behaviour {
public:
    // Which popup follows the level launched: 1 a replay, 2 an ordinary career level, 3 a tenth level
    // of a planet, 4 a planet's last level, 5 the last career level, 6 a daily level; any other value
    // shows none. Written by whoever launches a level; kept for the run, never saved.
    static inline int Popup_Index = 0;

    // The five career popups in Popup_Index order 1..5, each carrying a CareerLevelRewardPopUp.
    engine::Ref<engine::GameObject> Already_Played_Level, Level_Complete_Popup, _10_Level_Complete_Popup,
        Planet_Complete_Popup, Galaxy_Complete_Popup;
    engine::Ref<engine::GameObject> DailyChallengePopUp;
    engine::Ref<engine::GameObject> PreventDealing;
    engine::Ref<ui::Image> Background;  // the dark layer behind a popup
    engine::Ref<engine::GameObject> AlienCountBar;
    engine::Ref<engine::GameObject> XPBar;
    engine::Ref<ui::Canvas> DictionaryBtn;
    // The daily-status panel of the career popups.
    engine::Ref<engine::GameObject> DailyChallengeIsReady;
    engine::Ref<engine::GameObject> GoTo;
    engine::Ref<engine::GameObject> Timer;
    engine::Ref<ui::Text> Message;

    engine::Ref<DailyChallengeTimer> TimerScript;
    engine::Ref<CareerLevelRewardPopUp> CareerPopupScript;

    void Awake() override;

    void Level_Complete();
    void level_Completed_Animation();
    void Show_Popup(engine::GameObject* popup);
    void ShowDailyChallengePopUp();
    void ResetTheSavedLetters();
    void CheckDailyChallengeStatus();

    // The career popup object for a Popup_Index of 1..5, null for any other.
    engine::GameObject* CareerPopupFor(int popup_index) const;
    // Whether the daily level is open at `utc_now`, given the lock moment as the profile keeps it.
    static bool IsDailyOpen(const std::string& last_time, engine::Clock::WallTime utc_now);

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    void FinishOpening();
};

}  // namespace quabon
