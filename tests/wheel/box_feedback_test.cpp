/*
 * Checks how the box showing the spelled word hides, shakes and resets over time. Each test starts
 * with CAT spelled and released, starts one of the spawner's feedback calls, and samples the box
 * as the engine runs on. Those that run to the end finish in ExpectReset, the state the next word
 * needs.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "wheel_fixture.h"

namespace wheeltest {
namespace {

class BoxFeedback : public WheelTest {
protected:
    void SetUp() override {
        Spawn({"c", "a", "t"});
        DragAcross({"C", "A", "T"});
        Release(centreOf("T"));
        rest = wheel.box->anchoredPosition();
    }
    ui::Image* box() const { return Line_Manager::Writed_Word_Background.get(); }
    ui::Text* text() const { return Line_Manager::Writed_Word_Text.get(); }
    // Covers the wheel's locks as well as the box: a reset that left Clickable or shufflable false
    // would block the next word or shuffle. The x position is left out; only the shake test checks
    // it.
    void ExpectReset() const {
        EXPECT_EQ(wheel.box->sizeDelta(), Vector2(0, 135.16f));
        EXPECT_FLOAT_EQ(wheel.box->localScale().x, 1);
        EXPECT_FLOAT_EQ(box()->color().a, 1);
        EXPECT_FLOAT_EQ(wheel.box->anchoredPosition().y, rest.y);
        EXPECT_EQ(text()->text(), "");
        EXPECT_EQ(text()->color(), engine::Color::black());
        EXPECT_TRUE(Letter::Clickable);
        EXPECT_TRUE(wheel.spawner->shufflable);
    }
    // The box's place before any feedback moves it, which a reset must bring back.
    Vector2 rest;
};

TEST_F(BoxFeedback, AFoundWordsBoxHidesHalfASecondLaterAndResets) {
    wheel.spawner->Invoke_Hiding_Written_Word();
    run.RunSeconds(0.45);
    EXPECT_EQ(text()->text(), "CAT");
    EXPECT_FLOAT_EQ(wheel.box->localScale().x, 1);
    run.RunSeconds(0.15);
    // At 0.45 + 0.15 = 0.6 seconds the half-second wait is over and the hide is under way; by 0.8
    // it must have reset.
    EXPECT_LT(wheel.box->localScale().x, 1);  // fading and shrinking
    run.RunSeconds(0.2);
    ExpectReset();
}

TEST_F(BoxFeedback, AWordFoundBeforeHidesAtOnce) {
    wheel.spawner->Hide_Written_Word();
    run.RunSeconds(0.1);
    EXPECT_NEAR(box()->color().a, 0.5f, 0.1f);
    EXPECT_NEAR(wheel.box->localScale().x, 0.6f, 0.1f);
    run.RunSeconds(0.15);
    ExpectReset();
}

TEST_F(BoxFeedback, AWrongWordShakesFadesAndLiftsTheBoxWhileTheWheelTakesNoPress) {
    wheel.spawner->shufflable = false;  // the reset frees the shuffle too
    wheel.spawner->Wrong_Word_Animation();
    EXPECT_FALSE(Letter::Clickable);
    run.RunSeconds(0.1);
    EXPECT_EQ(text()->color().r, wheel.spawner->Wrong_Word_Color.r);
    run.RunSeconds(0.05);
    // Caught 0.15 seconds in, while the shake holds the box to one side.
    EXPECT_NEAR(wheel.box->anchoredPosition().x, 50, 1);
    run.RunSeconds(0.35);
    EXPECT_GT(wheel.box->anchoredPosition().y, rest.y);  // lifting toward 680
    EXPECT_FALSE(Letter::Clickable);
    run.RunSeconds(0.15);
    ExpectReset();
    EXPECT_FLOAT_EQ(wheel.box->anchoredPosition().x, 0);
}

TEST_F(BoxFeedback, AHideThatStartsDuringTheShakeStillResetsToTheRestingPlace) {
    wheel.spawner->Wrong_Word_Animation();
    run.RunSeconds(0.45);  // the box is half-way up
    ASSERT_GT(wheel.box->anchoredPosition().y, rest.y + 1);
    // The box is off its place here, so a hide that took the current height as the resting one
    // would leave it too high.
    wheel.spawner->Hide_Written_Word();
    run.RunSeconds(0.5);
    ExpectReset();
}

TEST_F(BoxFeedback, AResetWithNoHideBeforeKeepsTheBoxWhereItRests) {
    wheel.spawner->Reset_Writed_Word();
    run.RunSeconds(0.05);
    ExpectReset();
}

}  // namespace
}  // namespace wheeltest
