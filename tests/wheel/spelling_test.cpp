/*
 * Drives fingers across the wheel and checks the word they spell, the look of the letters, the
 * line drawn through them and the word the board receives. A press starts a word, sliding onto
 * letters adds or takes off, and a release hands the word on and clears the wheel. The state is
 * shared through static members of Line_Manager and Letter, so the tests read it there: First is
 * true while no word is under way, and Writed_Word is empty after a release.
 */
#include "wheel_fixture.h"

namespace wheeltest {
namespace {

using Spelling = WheelTest;

TEST_F(Spelling, ADragAcrossLettersSpellsInOrderAndHandsTheWordOnLowerCasedWhenTheFingerLifts) {
    Spawn({"c", "a", "t"});
    Press(centreOf("C"));
    EXPECT_FALSE(Line_Manager::First);
    // The tone counts from zero, so it is the number of chosen letters less one: 0 for C, 2 for
    // CAT.
    EXPECT_EQ(Letter::Sound_ton, 0);
    // The board hears about the first letter at the press, before any word exists to hand on.
    EXPECT_EQ(board->firstLetters, 1);
    SlideTo(centreOf("C"), centreOf("A"));
    EXPECT_EQ(Letter::Sound_ton, 1);
    SlideTo(centreOf("A"), centreOf("T"));
    EXPECT_EQ(Letter::Sound_ton, 2);

    EXPECT_EQ(*Line_Manager::Writed_Word, "CAT");
    EXPECT_EQ(boxText(), "CAT");
    EXPECT_FLOAT_EQ(boxWidth(), 292);
    EXPECT_EQ(Line_Manager::Writed_Word_Background->sprite().name, "WrittenBg_3");
    EXPECT_EQ(Line_Manager::Writed_Word_Text->color(), Line_Manager::kSpellingWordColor);
    for (const char* l : {"C", "A", "T"}) {
        EXPECT_TRUE(letter(l)->Connected) << l;
        EXPECT_EQ(letter(l)->buttonImage()->sprite().name, "Pressed") << l;
        EXPECT_EQ(letter(l)->letterText()->color(), Letter::kChosenColor) << l;
    }
    // Nothing reaches the board while the finger is down, even with every letter chosen.
    EXPECT_TRUE(board->words.empty());

    // The release belongs to the letter that took the press, wherever the finger ends.
    Release(wheelCentre() + Vector2{0, 1200});
    EXPECT_EQ(board->words, (std::vector<std::string>{"cat"}));
    EXPECT_TRUE(Line_Manager::First);
    EXPECT_FALSE(Line_Manager::Writed_Word.has_value());
    EXPECT_EQ(Letter::Sound_ton, 0);
    for (auto& l : letters()) {
        EXPECT_FALSE(l->Connected);
        EXPECT_EQ(l->buttonImage()->sprite().name, "Normal_Letter");
        EXPECT_EQ(l->letterText()->color(), Letter::kRestingColor);
    }
    // Only the delete tool stays as a point of the line, and the line itself is parked far up at y
    // = 10000, out of view.
    ASSERT_EQ(linePoints().size(), 1u);
    EXPECT_EQ(linePoints()[0], wheel.deleteTool);
    EXPECT_FLOAT_EQ(wheel.line->transform()->position().y, 10000);
    // The box keeps the word until the board's feedback resets it.
    EXPECT_EQ(boxText(), "CAT");
}

TEST_F(Spelling, MovingBackTowardTheLetterBeforeTheLastTakesTheLastOff) {
    Spawn({"c", "a", "t"});
    DragAcross({"C", "A", "T"});
    // With T last, A is the letter before it, so entering A undoes T instead of adding anything.
    SlideTo(centreOf("T"), centreOf("A"));
    EXPECT_EQ(*Line_Manager::Writed_Word, "CA");
    EXPECT_EQ(boxText(), "CA");
    EXPECT_FLOAT_EQ(boxWidth(), 224);
    EXPECT_FALSE(letter("T")->Connected);
    // A letter taken off gets the sprite "Normal", whereas a release puts "Normal_Letter" on the
    // buttons.
    EXPECT_EQ(letter("T")->buttonImage()->sprite().name, "Normal");
    EXPECT_EQ(letter("T")->letterText()->color(), Letter::kRestingColor);
    EXPECT_EQ(Letter::Sound_ton, 1);
    auto points = linePoints();
    // One point for each chosen letter, then the pointer, which keeps the line's loose end at the
    // finger.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], Ref<engine::Transform>(letter("C")->transform()));
    EXPECT_EQ(points[1], Ref<engine::Transform>(letter("A")->transform()));
    EXPECT_EQ(points[2], wheel.pointer);

    // The letter taken off can be spelled again; one letter alone is never taken off.
    SlideTo(centreOf("A"), centreOf("T"));
    EXPECT_EQ(*Line_Manager::Writed_Word, "CAT");
    SlideTo(centreOf("T"), centreOf("A"));
    SlideTo(centreOf("A"), centreOf("C"));
    // Two steps back from CAT pass through CA to C, and a word of one letter is still handed on at
    // the release.
    EXPECT_EQ(*Line_Manager::Writed_Word, "C");
    Release(centreOf("C"));
    EXPECT_EQ(board->words, (std::vector<std::string>{"c"}));
}

TEST_F(Spelling, ReenteringALetterAlreadyInTheWordAddsNothing) {
    Spawn({"w", "o", "r", "d"});
    DragAcross({"W", "O", "R", "D"});
    // With WORD spelled, D is last and R is before it, so only R would take a letter off.
    SlideTo(centreOf("D"), centreOf("W"));  // W is not the letter before the last
    SlideTo(centreOf("W"), centreOf("O"));  // neither is O
    EXPECT_EQ(*Line_Manager::Writed_Word, "WORD");
    EXPECT_EQ(Letter::Sound_ton, 3);
    Release(centreOf("O"));
    EXPECT_EQ(board->words, (std::vector<std::string>{"word"}));
}

TEST_F(Spelling, TheLineRunsThroughTheChosenLettersAndFollowsTheFinger) {
    Spawn({"c", "a", "t"});
    DragAcross({"C", "A"});
    Vector2 finger = wheelCentre() + Vector2{-120, -60};  // over no letter
    SlideTo(centreOf("A"), finger);
    EXPECT_EQ(Vector2(wheel.pointer->position()), finger);
    auto points = linePoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points.back(), wheel.pointer);
    // The drawn polyline, in the line's own space, ends at the finger.
    auto line = wheel.line->GetComponent<ui::UILineRenderer>();
    ASSERT_EQ(line->Points().size(), 3u);
    // The line's points are in its local space; TransformPoint brings them to the space the finger
    // and letters are measured in.
    Vector2 drawn_end = Vector2(line->transform()->TransformPoint(line->Points().back()));
    EXPECT_NEAR(drawn_end.x, finger.x, 0.01f);
    EXPECT_NEAR(drawn_end.y, finger.y, 0.01f);
    Vector2 drawn_start = Vector2(line->transform()->TransformPoint(line->Points().front()));
    EXPECT_NEAR(drawn_start.x, centreOf("C").x, 0.01f);
    EXPECT_NEAR(drawn_start.y, centreOf("C").y, 0.01f);
}

TEST_F(Spelling, EveryLetterModeStopsTheLineOnTheLastLetterUntilTheFingerBacksOff) {
    wheel.line->Limit_Line = true;
    Spawn({"c", "a", "t"});
    DragAcross({"C", "A", "T"});
    MoveTo(centreOf("T") + Vector2{0, -300});
    // With all three letters chosen there is nothing left to reach, so the line ends at T although
    // the finger is 300 units below it.
    EXPECT_EQ(linePoints().back(), Ref<engine::Transform>(letter("T")->transform()));
    SlideTo(centreOf("T") + Vector2{0, -300}, centreOf("A"));
    EXPECT_EQ(*Line_Manager::Writed_Word, "CA");
    EXPECT_FALSE(letter("T")->Connected);
    MoveTo(centreOf("A") + Vector2{10, 0});
    // Taking T off leaves a letter free, and the line's end goes back to the pointer.
    EXPECT_EQ(linePoints().back(), wheel.pointer);
}

TEST_F(Spelling, AnEightLetterWordShowsTheWidestBoxAndBackingOffShowsTheSevenLetterBox) {
    Spawn({"s", "p", "a", "c", "e", "m", "u", "g"});
    DragAcross({"S", "P", "A", "C", "E", "M", "U", "G"});
    EXPECT_EQ(*Line_Manager::Writed_Word, "SPACEMUG");
    // Eight letters give tone 7, and backing off one lowers it to 6 along with the box width.
    EXPECT_EQ(Letter::Sound_ton, 7);
    EXPECT_FLOAT_EQ(boxWidth(), 838);
    EXPECT_EQ(Line_Manager::Writed_Word_Background->sprite().name, "WrittenBg_8");
    SlideTo(centreOf("G"), centreOf("U"));
    EXPECT_EQ(*Line_Manager::Writed_Word, "SPACEMU");
    EXPECT_FLOAT_EQ(boxWidth(), 688);
    EXPECT_EQ(Letter::Sound_ton, 6);
}

TEST_F(Spelling, ASecondFingerCannotStartAWordButItsReleaseHandsOnTheFirstFingersWord) {
    Spawn({"c", "a", "t"});
    DragAcross({"C", "A"});
    // A word is already under way, so this press adds nothing to it and leaves T unconnected.
    Press(centreOf("T"), 2);
    EXPECT_FALSE(letter("T")->Connected);
    EXPECT_EQ(*Line_Manager::Writed_Word, "CA");
    Release(centreOf("T"), 2);
    EXPECT_EQ(board->words, (std::vector<std::string>{"ca"}));
    Release(centreOf("A"), 1);
    // The second finger's release has already ended the word, so the first finger's own release
    // finds none and the board still has one entry.
    EXPECT_EQ(board->words.size(), 1u);
    EXPECT_TRUE(Line_Manager::First);
}

TEST_F(Spelling, APressDuringTheShakeDoesNothingAndItsReleaseStillClearsTheWheel) {
    Spawn({"c", "a", "t"});
    // The shake sets Letter::Clickable to false, which makes the wheel refuse both the press and
    // the letters the finger slides over.
    wheel.spawner->Wrong_Word_Animation();
    Press(centreOf("C"));
    EXPECT_TRUE(Line_Manager::First);
    EXPECT_FALSE(letter("C")->Connected);
    SlideTo(centreOf("C"), centreOf("A"));
    EXPECT_FALSE(letter("A")->Connected);
    Release(centreOf("A"));
    EXPECT_TRUE(board->words.empty());
    // The release clears the line although no word was started, so the refused press leaves no
    // pointer behind as a point.
    ASSERT_EQ(linePoints().size(), 1u);
    EXPECT_EQ(linePoints()[0], wheel.deleteTool);

    // Long enough for the shake and its reset to end, after which presses count again.
    run.RunSeconds(0.7);
    EXPECT_TRUE(Letter::Clickable);
    Press(centreOf("C"));
    EXPECT_TRUE(letter("C")->Connected);
}

TEST_F(Spelling, NoBoardTakesTheWordWhenNoneIsTaggedContainer) {
    // The board is found by its tag, so changing the tag leaves the word without a taker while the
    // board object itself still exists to be checked.
    GameObject::FindWithTag("Container")->SetTag("Untagged");
    Spawn({"c", "a", "t"});
    DragAcross({"C", "A", "T"});
    Release(centreOf("T"));
    EXPECT_TRUE(board->words.empty());
    EXPECT_TRUE(Line_Manager::First);  // the wheel is free for the next word
}

}  // namespace
}  // namespace wheeltest
