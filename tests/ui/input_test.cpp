/*
 * Feeds presses, moves, releases and keys to the engine and checks what the polled input answers
 * after each frame. An event has its effect at the next run.Step(), so every check reads the state
 * of the frame just run. Down and up answers hold for that one frame, while the held state lasts
 * until the release.
 */
#include "engine/ui/input.h"

#include "ui_fixture.h"

namespace uitest {
namespace {

using ui::Input;
using ui::PointerPhase;
using ui::TouchPhase;

class InputQueries : public UiTest {};

TEST_F(InputQueries, TouchesReportPhasesAndTheFirstOneMovesTheMouse) {
    Press(1, {100, 200});
    run.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));

    // Finger 1 moves in the frame in which finger 2 begins: 150 - 100 and 260 - 200 give the delta
    // (50, 60), and the button, already held, is not reported as pressed a second time.
    Press(2, {900, 900});
    Move(1, {150, 260});
    run.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{50, 60}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{150, 260})) << "the second finger is not the mouse";

    run.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Release(1, {150, 260});
    run.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 2) << "an ended touch is reported for its frame";
    // The ended finger 1 leaves the list in this frame and finger 2 moves from index 1 to index 0:
    // an index is a place in the list, not a finger.
    run.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range gives a default touch";
}

TEST_F(InputQueries, MouseCountsAsTheFirstTouchWhileHeld) {
    Move(0, {10, 10});
    run.Step();
    EXPECT_EQ(Input::touchCount(), 0) << "a hovering mouse is no touch";
    Press(0, {10, 10});
    run.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputQueries, BackKeyIsPressedAndReleasedForOneFrameEach) {
    Input::QueueKey(ui::KeyCode::Escape, true);
    run.Step();
    EXPECT_TRUE(Input::GetKeyDown(ui::KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(ui::KeyCode::Escape));
    run.Step();
    EXPECT_FALSE(Input::GetKeyDown(ui::KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(ui::KeyCode::Escape));
    Input::QueueKey(ui::KeyCode::Escape, false);
    run.Step();
    EXPECT_TRUE(Input::GetKeyUp(ui::KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(ui::KeyCode::Escape));
    run.Step();
    EXPECT_FALSE(Input::GetKeyUp(ui::KeyCode::Escape));
}

}  // namespace
}  // namespace uitest
