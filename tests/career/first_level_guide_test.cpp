// The first level's guide ends with the level, however quickly its two words are spelled.

#include "crossword/reward_popups_manager.h"
#include "crossword/tutorial_script.h"
#include "career/career_reward_table.h"
#include "reward_popup_fixture.h"

namespace careertest {
namespace {

// Seconds between the end of "cat" and the start of "act".
class FirstLevelGuideTest : public RewardPopupTest, public ::testing::WithParamInterface<double> {
protected:
    bool overlayShown() const { return o.tutorial->gameObject()->activeSelf(); }
    bool stepCardShown() const { return o.tutorial->Matcher->activeSelf(); }
};

TEST_P(FirstLevelGuideTest, NoStepStaysOverThePopupOrTheNextLevel) {
    gm->Current_Level = 1;
    quabon::Reward_Popups_Manager::Popup_Index = quabon::PopupIndexForCareerLevel(1);
    ClearWheel();
    PlayCareer(1);
    Wait(1.5);  // the scale-in and the first step
    Spell("cat");
    Wait(GetParam());
    Spell("act");

    // From the level's end through the popup's opening, every frame: no step of the level.
    bool ended = false;
    for (int frame = 0; frame < 60 * 4 && !shownPopup(); ++frame) {
        run.Step();
        ended = ended || board().levelCompleted();
        if (ended) {
            ASSERT_FALSE(overlayShown()) << "a step shown " << frame << " frames after the last word";
        }
    }
    ASSERT_TRUE(ended);
    ASSERT_EQ(shownPopup(), &popup(2));
    WaitForRewards();
    EXPECT_FALSE(overlayShown()) << "over the reward popup";

    Tap(*popup(2).NextLevelButton);
    Wait(3.5);  // level 2 laid out, its hint step in
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(o.tutorial->step, "ShowAbilityTutorial:hint");
    EXPECT_FALSE(stepCardShown()) << "level 1's card on level 2";
    EXPECT_FALSE(o.tutorial->CatDashes->activeSelf());
    EXPECT_FALSE(o.tutorial->ActDashes->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Gaps, FirstLevelGuideTest, ::testing::Values(0.2, 0.5, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.5, 2.0),
                         [](const auto& info) { return "ms" + std::to_string(static_cast<int>(info.param * 1000)); });

}  // namespace
}  // namespace careertest
