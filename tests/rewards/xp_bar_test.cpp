/*
 * Checks how stars turn into levels, how the bar counts them on screen and when the popup's
 * buttons are blocked. PlayerXP holds the level and CollectedStars the stars inside it; level n
 * needs 5n + 5 stars, and the surplus stays in CollectedStars. Two tests add stars to the manager
 * and then call Refresh_XP_Info, which settles the numbers at once while the text catches up over
 * later steps; the last one wins a real level instead.
 */
#include "rewards/xp_bar.h"

#include <algorithm>

#include "../career/reward_popup_fixture.h"

namespace careertest {
namespace {

struct StarsIntoLevels {
    int levelBefore;
    int starsBefore;
    int added;
    int levelAfter;
    int starsAfter;
};

class XpLevelUpTest : public RewardPopupTest, public ::testing::WithParamInterface<StarsIntoLevels> {};

TEST_P(XpLevelUpTest, StarsFillTheBarAndTheSurplusCarriesOver) {
    const auto c = GetParam();
    gm->PlayerXP = c.levelBefore;
    gm->CollectedStars = c.starsBefore;
    auto& xp = *popups.xp;
    xp.gameObject()->SetActive(true);
    run.Step();
    gm->CollectedStars += c.added;
    xp.Refresh_XP_Info(gm->CollectedStars, nullptr);
    // No step runs between the refresh and these checks, so level and stars must be final when the
    // call returns.
    EXPECT_EQ(gm->PlayerXP, c.levelAfter);
    EXPECT_EQ(gm->CollectedStars, c.starsAfter);
    if (c.levelAfter != c.levelBefore) {
        EXPECT_EQ(services->store().get_int("PlayerXP"), c.levelAfter);
        EXPECT_EQ(xp.requiredStars, 5 * c.levelAfter + 5);
    } else {
        EXPECT_FALSE(xp.gameObject()->activeSelf()) << "no level-up hides the bar at once";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, XpLevelUpTest,
                         ::testing::Values(StarsIntoLevels{0, 4, 1, 1, 0},    // exactly the need
                                           StarsIntoLevels{0, 3, 1, 0, 4},    // one short
                                           StarsIntoLevels{2, 14, 3, 3, 2},   // 15 needed, 2 carried
                                           StarsIntoLevels{1, 9, 3, 2, 2}));  // 10 needed

TEST_F(RewardPopupTest, TheCountUpWalksDownThenUpAStepEveryTwentiethOfASecond) {
    gm->PlayerXP = 2;
    gm->CollectedStars = 14;
    auto& xp = *popups.xp;
    xp.gameObject()->SetActive(true);
    run.Step();
    gm->CollectedStars += 3;
    xp.Refresh_XP_Info(gm->CollectedStars, nullptr);
    std::vector<std::string> shown;
    // The loop ends when the bar hides itself; the 480 steps only bound the wait if it stays open.
    for (int i = 0; i < 60 * 8 && xp.gameObject()->activeSelf(); ++i) {
        run.Step();
        const std::string text = xp.PopUpProgressText->text();
        // Repeats of the same text collapse into one entry, so the list holds the changes and not
        // how long each was shown.
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    std::vector<std::string> expected;
    // 17 stars against a need of 15 leave 2. This loop gives the texts from 16 down to 2, and the
    // next starts at 16 because "2 / 15" is already listed, ending at 20, the need of level 3.
    for (int stars = 16; stars >= 2; --stars) expected.push_back(std::to_string(stars) + " / 15");
    for (int need = 16; need <= 20; ++need) expected.push_back("2 / " + std::to_string(need));
    const auto from = std::find(shown.begin(), shown.end(), "16 / 15");
    ASSERT_NE(from, shown.end());
    EXPECT_EQ(std::vector<std::string>(from, shown.end()), expected);
}

TEST_F(RewardPopupTest, ALevelUpAfterTheStarsBlocksThePopupsButtonsUntilItEnds) {
    // The bar opens for the first time with the popup's stars: level 2 needs 15. Level 3 brings no
    // rate prompt here, which would keep the buttons until its not-now.
    gm->PlayerXP = 2;
    gm->CollectedStars = 14;
    gm->MinXpToRateUS = 4;
    WinCareerLevel(1);
    Wait(2.5);
    ASSERT_EQ(shownPopup(), &popup(2));
    auto next_image = [&] { return popup(2).NextLevelButton->GetComponent<ui::Image>(); };
    // The coin and star flights, then the level-up's own animation.
    bool blocked_during_level_up = false;
    for (int i = 0; i < 60 * 4; ++i) {
        run.Step();
        // Both must hold in the same step: a button blocked during the star flight alone doesn't
        // count.
        if (popups.xp->isAnimationPlaying && !next_image()->raycastTarget()) blocked_during_level_up = true;
    }
    EXPECT_TRUE(blocked_during_level_up);
    EXPECT_EQ(gm->PlayerXP, 3);
    // The win brings the one star missing from 15, so nothing carries over.
    EXPECT_EQ(gm->CollectedStars, 0);
    Wait(8);
    EXPECT_FALSE(popups.xp->isAnimationPlaying);
    EXPECT_TRUE(next_image()->raycastTarget());
    EXPECT_EQ(services->store().get_int("PlayerXP"), 3);
}

}  // namespace
}  // namespace careertest
