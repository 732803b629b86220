/*
 * Drives fingers and the mouse over boxes on a canvas and checks which objects receive pointer
 * events, and in what order. Recorder components write each event with the name of their object to
 * one shared log, which the tests compare whole or in part. Drags, clicks and selection are
 * checked through triggers, buttons and the event system. Events queued before one run.Step() are
 * handled in that frame, in the order queued.
 */
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class PointerEvents : public UiTest {
protected:
    std::vector<std::string> log;
    Ref<GameObject> canvas, wheel;

    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        wheel = MakeBox("Wheel", canvas.get(), {0, -800}, {1600, 600}, false);
    }
    // Each letter is 300 wide, so those at -500, 0 and 500 leave gaps at -250 and 250. The wheel
    // has no image of its own, and a finger in a gap is over nothing.
    Ref<GameObject> Letter(const std::string& name, float x) {
        auto go = MakeBox(name, wheel.get(), {x, 0}, {300, 300});
        go->AddComponent<Recorder>()->log = &log;
        return go;
    }
    Vector2 On(float x) { return At(x, -800); }
};

TEST_F(PointerEvents, DragAcrossTwoLettersAndBackReachesTheRightObjectsInOrder) {
    Letter("C", -500);
    Letter("A", 0);
    Letter("T", 500);
    const int finger = 1;
    Press(finger, On(-500));
    run.Step();
    for (float x : {-250.f, 0.f, 250.f, 500.f, 250.f, 0.f}) {
        Move(finger, On(x));
        run.Step();
    }
    Release(finger, On(0));
    run.Step();
    const std::vector<std::string> expected = {
        "enter C", "down C", "exit C", "enter A", "exit A", "enter T", "exit T", "enter A",
        "up C",     // the release goes to the letter that took the press, not the one under the finger
        "exit A",   // a lifted finger is over nothing
    };
    EXPECT_EQ(log, expected);
}

TEST_F(PointerEvents, SeveralFingersAtOnceEachReleaseToItsOwnPress) {
    Letter("L", -500);
    Letter("R", 500);
    Press(1, On(-500));
    Press(2, On(500));
    run.Step();
    Move(1, On(500));
    run.Step();
    // Both fingers are now over R, but only finger 2 pressed there, so only its release makes a
    // click. Finger 1 still sends its up to L.
    Release(2, On(500));
    Release(1, On(500));
    run.Step();
    std::vector<std::string> ups;
    for (auto& e : log)
        if (e.rfind("up", 0) == 0 || e.rfind("click", 0) == 0) ups.push_back(e);
    EXPECT_EQ(ups, (std::vector<std::string>{"up R", "click R", "up L"}));
}

TEST_F(PointerEvents, MouseHoversAndClicksWhenReleasedOverThePressedObject) {
    Letter("B", 0);
    Move(0, On(0));
    run.Step();
    Press(0, On(0));
    // Press and release fall in one frame and still give a full click, since x = 10 is inside the
    // letter. Unlike a lifted finger, the mouse goes on hovering, so the exit comes only with the
    // move to 600.
    Release(0, On(10));
    run.Step();
    Move(0, On(600));
    run.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter B", "down B", "up B", "click B", "exit B"}));
}

TEST_F(PointerEvents, ADragTakenByAParentEndsThePressWithoutClick) {
    std::vector<std::string> drags;
    auto trigger = wheel->AddComponent<ui::EventTrigger>();
    trigger->onBeginDrag = [&](ui::PointerEventData&) { drags.push_back("begin"); };
    trigger->onDrag = [&](ui::PointerEventData&) { drags.push_back("drag"); };
    trigger->onEndDrag = [&](ui::PointerEventData&) { drags.push_back("end"); };
    auto button_go = MakeBox("Button", wheel.get(), {0, 0}, {300, 300});
    int clicks = 0;
    button_go->AddComponent<ui::Button>()->onClick().AddListener([&] { ++clicks; });

    Press(1, On(0));
    run.Step();
    Move(1, On(5));  // under the threshold: no drag yet
    run.Step();
    EXPECT_TRUE(drags.empty());
    // Begin and the first drag both come from this one move. The press ends here, so the release
    // back over the button gives no click.
    Move(1, On(60));
    run.Step();
    Release(1, On(0));
    run.Step();
    EXPECT_EQ(drags, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEvents, PressingSelectsASelectableAndPressingElsewhereDeselects) {
    auto button_go = MakeBox("Button", wheel.get(), {0, 0}, {300, 300});
    button_go->AddComponent<ui::Button>();
    Letter("Other", 500);
    Press(1, On(0));
    Release(1, On(0));
    run.Step();
    EXPECT_EQ(ui.eventSystem().currentSelectedGameObject(), button_go.get());
    // The letter takes the press but is no selectable, which clears the selection.
    Press(1, On(500));
    Release(1, On(500));
    run.Step();
    EXPECT_EQ(ui.eventSystem().currentSelectedGameObject(), nullptr);
}

TEST_F(PointerEvents, AHandlerThatDestroysItsObjectAtOnceLeavesTheRestOfTheFrameSafe) {
    auto victim = Letter("V", 0);
    auto trigger = MakeBox("Killer", wheel.get(), {500, 0}, {300, 300})->AddComponent<ui::EventTrigger>();
    trigger->onPointerDown = [&](ui::PointerEventData&) { engine::DestroyImmediate(victim.get()); };
    Press(1, On(500));
    // The move and the release are queued for the place where the victim stood, in the frame whose
    // press destroys it. An empty log shows that they no longer reach it.
    Move(1, On(0));
    Release(1, On(0));
    run.Step();
    EXPECT_FALSE(victim);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace uitest
