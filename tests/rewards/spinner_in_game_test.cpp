/*
 * Checks how the wheel panel is sized, opened, closed and drawn. Two of the tests set level 20 and
 * popup 3, run the level-completed animation and wait for the rewards, which leaves a spin card to
 * open the wheel with. One of them then calls StartSpinner and queues the back key, while the
 * other taps the popup's own button and inspects a drawn frame. The background factor depends on
 * width and height alone, so its test needs no running game.
 */
#include "rewards/spinner_in_game.h"

#include "../career/reward_popup_fixture.h"
#include "../ui/drawn_frame.h"
#include "crossword/reward_popups_manager.h"
#include "engine/ui/input.h"

namespace careertest {
namespace {

struct ScreenScale {
    float width, height, factor;
};

class WheelBackgroundTest : public ::testing::TestWithParam<ScreenScale> {};

TEST_P(WheelBackgroundTest, TheBackgroundCoversScreensTallerAndWiderThanTheReference) {
    const auto c = GetParam();
    EXPECT_NEAR(quabon::SpinnerInGame::BackgroundFactor(c.width, c.height), c.factor, 0.001f);
}

// The first screen's width is 0.45 of its height and the second's 0.75, so one is the tall case
// and the other the wide one; both need a factor above 1.
INSTANTIATE_TEST_SUITE_P(Screens, WheelBackgroundTest,
                         ::testing::Values(ScreenScale{1080, 2400, 1.2486f}, ScreenScale{1536, 2048, 1.3348f}));

TEST_F(RewardPopupTest, TheSpinCardOpensTheWheelOnlyWithASpinAndTheBackKeyClosesIt) {
    gm->Current_Level = 20;  // pays the spin card
    quabon::Reward_Popups_Manager::Popup_Index = 3;
    o.rewardPopups->level_Completed_Animation();
    Wait(1);
    WaitForRewards();
    auto& wheel = *popups.spinnerPanel;
    ASSERT_EQ(gm->spinerCount, 1);

    gm->spinerCount = 0;
    popup(3).StartSpinner();
    EXPECT_FALSE(wheel.gameObject()->activeSelf()) << "no spin card left: nothing opens";

    gm->spinerCount = 1;
    popup(3).StartSpinner();
    Wait(1.5);
    ASSERT_TRUE(wheel.gameObject()->activeSelf());
    EXPECT_TRUE(wheel.rotate);
    wheel.isClosable = false;  // a shuffle is running
    // Press and release go into separate steps, so each step sees a single key change.
    ui::Input::QueueKey(ui::KeyCode::Escape, true);
    run.Step();
    ui::Input::QueueKey(ui::KeyCode::Escape, false);
    run.Step();
    EXPECT_TRUE(wheel.gameObject()->activeSelf());

    wheel.isClosable = true;
    ui::Input::QueueKey(ui::KeyCode::Escape, true);
    run.Step();
    ui::Input::QueueKey(ui::KeyCode::Escape, false);
    run.Step();
    EXPECT_FALSE(wheel.gameObject()->activeSelf());
    EXPECT_FALSE(wheel.rotate);
    EXPECT_EQ(gm->spinerCount, 1) << "opening and closing the wheel spends nothing";
}

// The wheel opened from level 20's spin card, as the player taps it: its dark backdrop hides the
// popup under it and the daily offer card beside it.
TEST_F(RewardPopupTest, TheWheelsBackdropComesOverItsPopup) {
    drawn::Camera camera{ui};
    gm->Current_Level = 20;  // pays the spin card
    quabon::Reward_Popups_Manager::Popup_Index = 3;
    o.rewardPopups->level_Completed_Animation();
    Wait(1);
    WaitForRewards();
    auto& wheel = *popups.spinnerPanel;
    // The tap below dereferences the button, so a missing one has to end the test here.
    ASSERT_TRUE(popup(3).SpinnerBtn);
    Tap(*popup(3).SpinnerBtn);
    Wait(1.5);
    ASSERT_TRUE(wheel.gameObject()->activeInHierarchy());
    auto* backdrop = wheel.BG->gameObject();
    auto frame = camera.Take("wheel_over_popup");
    EXPECT_TRUE(frame.NothingOver(*backdrop, *wheel.gameObject(), {engine::GameObject::Find("Tutorial").get()}));
}

}  // namespace
}  // namespace careertest
