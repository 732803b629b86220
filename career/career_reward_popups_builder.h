#pragma once

#include <array>

#include "engine/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class CareerLevelRewardPopUp;
class RewardedADGift;
class SpinnerInGame;
class XpBar;
class TutorialScript;
class Game_Mode_Manager;

// Objects of the play scene the career popups act on. Any may be null (a test scene without them);
// the popups then skip what they would do to it.
struct CareerRewardPopupLinks {
    engine::Ref<ui::Image> background;                  // the dispatch's dark layer
    engine::Ref<engine::GameObject> coinsBar;           // the coin counter of the top bar
    engine::Ref<engine::GameObject> coinsInCoinsBar;    // where a paid coin lands
    engine::Ref<ui::Text> coinsText;                    // the counter's text, "N$"
    engine::Ref<engine::GameObject> xpTop;              // the experience bar of the top bar
    engine::Ref<engine::GameObject> gridCanvas;         // the board's canvas
    engine::Ref<engine::Transform> container;           // the board's container of grid rows
    engine::Ref<engine::Transform> lettersParent;       // the wheel's letters
    engine::Ref<ui::Canvas> dictionaryBtn;              // the look-up button's canvas
    engine::Ref<ui::Canvas> settings;                   // the in-game settings button's canvas
    engine::Ref<ui::Canvas> home;                       // the in-game home button's canvas
    engine::Ref<engine::GameObject> dailyChallengeIsReady;  // the daily-status panel
    engine::Ref<ui::Button> dailyBtn;                   // its go-to-daily button
    engine::Ref<TutorialScript> tutorial;               // the tutorial overlay
    engine::Ref<Game_Mode_Manager> modeManager;         // switches the screen to daily play
};

// The five career popups, in Popup_Index order 1..5 (index 0 is Already_Played_Level).
struct CareerRewardPopups {
    engine::Ref<engine::GameObject> alreadyPlayedLevel;      // "Already_Played_Level"
    engine::Ref<engine::GameObject> levelCompletePopup;      // "Level_Complete_Popup"
    engine::Ref<engine::GameObject> tenLevelCompletePopup;   // "_10_Level_Complete_Popup"
    engine::Ref<engine::GameObject> planetCompletePopup;     // "Planet_Complete_Popup"
    engine::Ref<engine::GameObject> galaxyCompletePopup;     // "Galaxy_Complete_Popup"

    // The popup object for a Popup_Index of 1..5, null for any other.
    engine::Ref<engine::GameObject> ForPopupIndex(int popup_index) const;
    engine::Ref<XpBar> xp;                    // the experience popup, "XP"
    engine::Ref<SpinnerInGame> spinnerPanel;  // the in-game prize wheel, "Spinner_Panel"
    engine::Ref<RewardedADGift> adPopup;      // the rewarded-ad popup, "ADPopUp"

    std::array<engine::Ref<engine::GameObject>, 5> all() const {
        return {alreadyPlayedLevel, levelCompletePopup, tenLevelCompletePopup, planetCompletePopup,
                galaxyCompletePopup};
    }
};

// Builds the five popups, inactive and scaled to 0, under `parent` (a full-screen rect of the play
// canvas), each with its CareerLevelRewardPopUp of the matching Type, plus the experience popup, the
// in-game prize wheel, the rewarded-ad popup and the announcement panels they share.
CareerRewardPopups BuildCareerRewardPopups(engine::Transform& parent, const CareerRewardPopupLinks& links);

}  // namespace quabon
