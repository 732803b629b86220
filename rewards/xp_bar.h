#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class CareerLevelRewardPopUp;
class DailyChallengePopUp;
class InGameUIScript;
class OnlineLevelPopUp;
class PagingController;

// Turns stars into experience levels: a full bar raises PlayerXP and the surplus stars carry over.
// The component is the experience popup and keeps a small copy of itself in the top bar.
class XpBar : public engine::Behaviour {
public:
    // Stars needed to leave experience level `level`.
    static int RequiredStars(int level) { return 5 * level + 5; }
    // Level 0 is rank 0, levels 1 to 5 rank 1, 6 to 10 rank 2, ...
    static int RankOf(int level) { return (level + 4) / 5; }

    int current_XP_Level = 0;
    int collectedStars = 0;
    int requiredStars = 5;
    int Rank_Index = 0;
    float currentXPRatio = 0;
    int oldXP = 0, oldCollectedStars = 0, oldRequiredStars = 0;
    bool isGame = false;
    bool isAnimationPlaying = false;
    bool IsClosingPopUp = false;

    // Popup parts.
    engine::Ref<ui::Image> Hemlet;  // the bar's fill
    engine::Ref<ui::Text> PopUpProgressText, NextUpgradeText, XP_Text, LevelUpTxt;
    engine::Ref<ui::Image> RankImage, PersonalImage;
    engine::Ref<ui::Button> ClosePopUpBtn;
    engine::Ref<engine::GameObject> LevelUP;  // the level-up banner
    engine::Ref<engine::GameObject> GlowStar, HemletGlow;
    engine::Ref<engine::GameObject> RateUs;  // the adaptive rating prompt's object
    std::vector<std::string> Ranks;    // rank badge sprites, index 0 upward
    std::vector<std::string> Hemlets;  // four helmet sprites

    // Top-bar copy.
    engine::Ref<engine::GameObject> XpInTop;
    engine::Ref<ui::Image> RankInTop, UserPicInTop, ProgressInTop;
    engine::Ref<ui::Text> xpTxtInTop;

    // Openers whose opening animation the closing waits for; either may be empty.
    engine::Ref<PagingController> Swiper;
    engine::Ref<InGameUIScript> InGame;

    void Start() override;

    // The level-complete popup has added its stars to CollectedStars and activated this object.
    // Below the need: the bar moves and the object hides. At the need: one level up, saved, and the
    // level-up animation, during which the caller's buttons are blocked.
    void Refresh_XP_Info(int starsCount, CareerLevelRewardPopUp* CareerScript);
    // The same for the daily result popup, whose buttons are blocked during a level up.
    void Refresh_XP_Info(int starsCount, CareerLevelRewardPopUp* CareerScript, DailyChallengePopUp* DailyScript);
    // The same for the match result popup, which is also released at once when no level up comes.
    void Refresh_XP_Info(int starsCount, CareerLevelRewardPopUp* CareerScript, DailyChallengePopUp* DailyScript,
                         OnlineLevelPopUp* OnlinePopup);
    void SetXpForTopBar();
    void ClosePopup();
    bool CanShowRateUS() const;
    void PopUpStatus(bool NextUpgrade, bool Click, bool closePopup);
    std::string SetTexts() const;

private:
    void ReadProfile();
    void SetupTheXP();
    // The player's social-network picture, fetched once per showing of the bar while none is saved.
    void StartPictureDownload(const std::string& link);
    static engine::Routine DownloadPicture(engine::Ref<XpBar> self, std::string link);
    bool picture_downloading_ = false;
    std::string HelmetOfRank(int rank) const;
    void EndOfLevelUp();
    // The result popup that called, by the rule that picks whose buttons are blocked.
    engine::GameObject* CallerPopup() const;
    engine::Routine CountUp();
    void SetProgressText(int stars, int required);
    engine::Transform* PopupPart(int index) const;

    engine::Ref<CareerLevelRewardPopUp> caller_;
    engine::Ref<DailyChallengePopUp> daily_caller_;
    engine::Ref<OnlineLevelPopUp> online_caller_;
    void SetCallerButtons(bool status);
};

}  // namespace quabon
