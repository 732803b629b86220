// The tutorial overlay on the levels it teaches, driven by pointer events on the play screen.

#include <cmath>
#include <string>

#include "app/app_language.h"
#include "board_fixture.h"
#include "crossword/in_game_ui_script.h"
#include "crossword/tutorial_script.h"
#include "engine/ui/input.h"

namespace boardtest {
namespace {

using quabon::TutorialScript;

// Drives the overlay through the scene in o, so a level has to be played, or the overlay switched
// on by hand, before its step can be checked. The helpers read the overlay's live state, and the
// tests advance time between the reads because cards, hand and dark layer move by tweens.
class TutorialTest : public BoardTest {
protected:
    TutorialScript& t() const { return *o.tutorial; }
    bool open() const { return t().gameObject()->activeSelf(); }
    // A canvas counts as lifted only when it sorts on its own and stands at exactly the given
    // order. The tests expect 4 for the wheel and 3 for a taught button. A null canvas gives
    // false, so a missing component fails the expectation instead of crashing the test.
    static bool lifted(const Ref<ui::Canvas>& canvas, int order) {
        return canvas && canvas->overrideSorting() && canvas->sortingOrder() == order;
    }
    // A press on a wheel letter, then its release: a one-letter word.
    void PressLetter(int index, bool& closed_on_press) {
        auto* letter = t().LettersCanvas->transform()->GetChild(index);
        // Pointer events are queued in screen coordinates, while the letter's position is in
        // canvas coordinates, so it is converted first.
        const auto at = ui::Screen::CanvasToScreen(Vector2(letter->position()));
        ui::Input::QueuePointer(1, ui::PointerPhase::Down, at);
        run.Step();
        // Read between press and release on purpose. The release hands in a one-letter word, and
        // that can open the overlay again, so a check after the second frame would miss the close.
        closed_on_press = !open();
        ui::Input::QueuePointer(1, ui::PointerPhase::Up, at);
        run.Step();
    }
    // A tween of nobody in the overlay; a close must let it run to its end.
    struct Probe {
        Ref<engine::GameObject> go = engine::GameObject::Create("Probe");
        bool completed = false;
        // The callback keeps a pointer to this probe, so the probe has to stay in scope until its
        // tween has ended or has been stopped.
        explicit Probe(float seconds) {
            engine::Tweens::Scale(go->transform(), 2, seconds).OnComplete([this] { completed = true; });
        }
    };
    // The state every kind of close has to leave, so that the next step starts from nothing: cards
    // hidden at scale zero, no hand or dashes, no canvas sorting on its own, texts empty. An
    // instant close is checked at once, a fading one after 0.6 s. The tap catcher is not covered
    // here; tests that need it check it themselves.
    void ExpectAtRest() const {
        EXPECT_FALSE(open());
        for (const auto& card : {t().Matcher, t().DailyAbility, t().DailySpinnerSide, t().SpinnerDown}) {
            EXPECT_FALSE(card->activeSelf());
            EXPECT_EQ(card->transform()->localScale().x, 0.f);
        }
        EXPECT_FALSE(t().Hand->activeSelf());
        EXPECT_FALSE(t().CatDashes->activeSelf());
        EXPECT_FALSE(t().ActDashes->activeSelf());
        for (const auto& c : {t().LettersCanvas, t().HintCanvas, t().PointCanvas, t().RocketCanvas}) EXPECT_FALSE(c->overrideSorting());
        EXPECT_EQ(t().MatcherTxt->text(), "");
        EXPECT_EQ(t().DailyAbilityTxt->text(), "");
    }
};

TEST_F(TutorialTest, LevelOneGuidesBothWordsAndClosesOnTheFirstLetter) {
    gm->Current_Level = 1;
    PlayCareer(1);
    Wait(1.1);
    ASSERT_TRUE(open());
    EXPECT_EQ(t().step, "CatConnect");
    EXPECT_EQ(t().MatcherTxt->text(), quabon::LocalizedText("CatMatch"));
    EXPECT_TRUE(t().CatDashes->activeSelf());
    EXPECT_FALSE(t().ActDashes->activeSelf());
    EXPECT_TRUE(lifted(t().LettersCanvas, 4)) << "the wheel stands above the dark layer";
    // Time for the dark layer to reach its alpha of 0.8 and for the card to grow to full scale;
    // the hand is checked only after that.
    Wait(0.6);
    EXPECT_NEAR(t().PopupLayer->color().a, 0.8f, 1e-3);
    EXPECT_EQ(t().Matcher->transform()->localScale().x, 1.f);
    ASSERT_TRUE(t().Hand->activeSelf()) << "the hand traces the word once the card is in";
    // Over two rounds the hand goes c -> a -> t and back to c, again and again.
    std::string visits;
    for (int i = 0; i < 300; ++i) {
        const float x = t().Hand->transform()->position().x;
        // Within 2 units of a letter's x counts as being on it. Only a and t are recorded, and a
        // stay of many frames adds one character, so the round c, a, t, c, a, t reads "atat".
        const char at = std::abs(x - t().aPos.x) < 2 ? 'a' : std::abs(x - t().tPos.x) < 2 ? 't' : 0;
        if (at && (visits.empty() || visits.back() != at)) visits += at;
        run.Step();
    }
    // Only the first four visits are compared, so it does not matter how many more rounds fit into
    // the 300 frames.
    EXPECT_EQ(visits.substr(0, 4), "atat");

    bool closed_on_press = false;
    PressLetter(0, closed_on_press);
    EXPECT_TRUE(closed_on_press) << "the first letter pressed closes the step at once";
    // By now the helper has also sent the release, so this sees the overlay after the wrong word,
    // while the flag above holds what the press alone did.
    EXPECT_TRUE(open()) << "a one-letter word is wrong: the step for a missing word comes back";
    EXPECT_EQ(t().step, "CatConnect");

    Wait(1.0);  // the wrong word's feedback
    Spell("cat");
    Wait(0.5);
    EXPECT_FALSE(open()) << "the next step waits a second after the word lands";
    // Together with the 0.5 s before, 1.7 s have passed since the spelling, enough for the flight
    // and the one-second pause after the landing.
    Wait(1.2);
    ASSERT_TRUE(open());
    EXPECT_EQ(t().step, "ActConnect");
    EXPECT_EQ(t().MatcherTxt->text(), quabon::LocalizedText("ActMatch"));
    EXPECT_TRUE(t().ActDashes->activeSelf());

    Spell("tac");  // wrong: the step for the word still missing comes back at once
    run.Step();
    EXPECT_TRUE(open());
    EXPECT_EQ(t().step, "ActConnect");

    Wait(1.0);
    Spell("act");
    // Longer than the 1.7 s after which the step for act had come, so a further step would be up
    // by now if one had been scheduled.
    Wait(2.5);
    EXPECT_EQ(shown({{1, 0}, {1, 1}, {1, 2}}), "ACT");
    EXPECT_FALSE(open()) << "no step once the last word is found";
}

TEST_F(TutorialTest, LevelOneRestoredProgressChoosesTheStep) {
    struct Case {
        // Entries are row-column-letter, counted from one. The second case therefore marks the
        // cells of cat, which runs down the first column, and leaves act as the word to teach.
        const char* saved;
        const char* step;
    } cases[] = {{"", "CatConnect"}, {"1-1-C,2-1-A,3-1-T,", "ActConnect"}, {"1-1-A,1-2-C,1-3-T,", "CatConnect"}};
    gm->Current_Level = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // The save has to be in the store before the level is played, since the step is chosen
        // from the progress restored at that point.
        services->store().set_string("SavedCareer", c.saved);
        // All cases run in one scene, so the wheel of the round before is cleared before the level
        // is laid out again.
        ClearWheel();
        PlayCareer(1);
        Wait(1.2);
        EXPECT_TRUE(open());
        EXPECT_EQ(t().step, c.step);
        // Without this close the next round could find the overlay still open from this one, and
        // its open() check would prove nothing.
        t().CloseTutorialForHint();
    }
}

// One row for each taught ability. The member pointer picks the button out of the board, so a
// single test body serves all three levels.
struct AbilityStep {
    int level;
    const char* type;
    const char* key;
    quabon::AbilityButtonParts GridUIScript::*button;
    bool instant;  // the hint closes at once; the pointer and the rocket fade out
};

class AbilityStepTest : public TutorialTest, public ::testing::WithParamInterface<AbilityStep> {};

// Walks one ability step from its opening to its close by the taught button. The closes differ:
// the hint has to leave everything at rest in the same frame as the tap, while the pointer and the
// rocket are still open right after it and at rest 0.6 s later.
TEST_P(AbilityStepTest, TheAbilityItTeachesClosesIt) {
    const auto& c = GetParam();
    gm->Current_Level = c.level;
    gm->coinsCount = 0;  // the taught charge is the one the board grants
    PlayCareer(c.level);
    Wait(1.1);
    ASSERT_TRUE(open());
    EXPECT_EQ(t().step, std::string("ShowAbilityTutorial:") + c.type);
    Wait(0.6);
    EXPECT_EQ(t().DailyAbilityTxt->text(), quabon::LocalizedText(c.key));
    EXPECT_EQ(t().DailyAbility->transform()->localScale().x, 1.f);
    const auto& button = board().*(c.button);
    // The canvas is looked up on the button's own object, so the loop below can leave out the
    // lifted one and require that the other two stay down.
    const Ref<ui::Canvas> own = button.image->gameObject()->GetComponent<ui::Canvas>();
    EXPECT_TRUE(lifted(own, 3)) << "the taught button stands above the dark layer";
    for (const auto& other : {t().HintCanvas, t().PointCanvas, t().RocketCanvas})
        if (other != own) { EXPECT_FALSE(other->overrideSorting()); }
    EXPECT_TRUE(t().Hand->activeSelf());
    EXPECT_FALSE(t().TapScreen->gameObject()->activeSelf()) << "the step waits for the button, not a tap";

    // Started just before the tap so that it is still running when the overlay closes, after 0.6 s
    // of fading at the latest. The wait of 1.0 s further down then carries it past its end.
    Probe probe(1.0f);
    Tap(*button.image->transform());
    if (c.instant) {
        ExpectAtRest();
    } else {
        EXPECT_TRUE(open()) << "fading out";
        Wait(0.6);
        ExpectAtRest();
    }
    Wait(1.0);
    EXPECT_TRUE(probe.completed) << "the close stops only the overlay's own tweens";
}

INSTANTIATE_TEST_SUITE_P(LevelsTwoToFour, AbilityStepTest,
                         ::testing::Values(AbilityStep{2, "hint", "HintTutorial", &GridUIScript::Hint, true},
                                           AbilityStep{3, "point", "PointTutorial", &GridUIScript::Pointer, false},
                                           AbilityStep{4, "rocket", "RocketTutorial", &GridUIScript::Rocket, false}),
                         [](const auto& info) { return std::string(info.param.type); });

// While a step darkens the screen only what it lifts takes a touch; every close opens the screen again.
TEST_F(TutorialTest, ADarkenedStepLetsOnlyItsLiftedElementBeTouched) {
    gm->Current_Level = 2;
    PlayCareer(2);
    auto& shell = *o.inGameUI;
    Wait(0.5);
    // This tap shows that the button works at this spot. Without it, the later tap that opens
    // nothing could simply have missed.
    Tap(*shell.Home_Screen_Menu_Button->transform());
    EXPECT_TRUE(shell.Menu->activeSelf()) << "before the step comes, the screen is open";
    shell.Hide_Menu();
    Wait(0.8);
    // The menu has to be gone first, or the check under the darkened step would see the menu from
    // this earlier tap.
    ASSERT_FALSE(shell.Menu->activeSelf());

    Wait(1.0);
    ASSERT_TRUE(open());
    ASSERT_EQ(t().step, "ShowAbilityTutorial:hint");
    Tap(*shell.Home_Screen_Menu_Button->transform());
    Wait(0.5);
    EXPECT_FALSE(shell.Menu->activeSelf()) << "the menu opened under the step";
    Tap(*o.dictionaryBtn->transform());
    EXPECT_FALSE(board().TranslatorPopUp->activeSelf()) << "the look-up opened under the step";
    EXPECT_TRUE(open());

    Tap(*board().Hint.image->transform());  // the lifted hint closes the step
    ExpectAtRest();
    Tap(*shell.Home_Screen_Menu_Button->transform());
    EXPECT_TRUE(shell.Menu->activeSelf()) << "the screen is open again after the close";
}

// The result popup's hand points at the gift without darkening: the popup's buttons stay pressable.
TEST_F(TutorialTest, TheResultPopupsHandLeavesThePopupTouchable) {
    // No level is played here, so the overlay is switched on by hand before its step is started.
    t().gameObject()->SetActive(true);
    t().DailyPopUpTutorial();
    Wait(0.6);
    Tap(*o.inGameUI->Home_Screen_Menu_Button->transform());
    EXPECT_TRUE(o.inGameUI->Menu->activeSelf());
}

// Level 5 (wheel "deal"): "lad" is an extra word, "led" a grid word.
TEST_F(TutorialTest, AFlightRunningWhileTheOverlayClosesLandsAndPays) {
    gm->Current_Level = 9;  // no step of its own on level 5
    PlayCareer(5);
    // Both later coin checks compare with this value. The first "lad" pays nothing and the second
    // pays one, so the total rise is exactly 1.
    const int coins = gm->coinsCount;
    t().gameObject()->SetActive(true);
    t().ShowAbilityTutorial("bee");
    EXPECT_FALSE(t().Hand->activeSelf()) << "the shower's step has no hand";
    Wait(2.7);
    EXPECT_FALSE(t().TapScreen->gameObject()->activeSelf()) << "the tap catcher comes 3 s into the step";
    Spell("lad");
    // 2.7 s and 0.5 s put the step past its third second, so the tap catcher must be there for the
    // tap that follows.
    Wait(0.5);
    EXPECT_EQ(gm->coinsCount, coins) << "the darkened step lifts nothing: the wheel takes no word";
    ASSERT_TRUE(t().TapScreen->gameObject()->activeSelf());
    Tap(*t().TapScreen->transform());
    Wait(0.6);
    ExpectAtRest();

    // A step that lifts the wheel, closed while both words fly.
    t().gameObject()->SetActive(true);
    t().MatchTutorial("");
    Wait(0.6);
    // Both words are spelled without a wait between them and the overlay is closed straight after,
    // so the close falls into their flights.
    Spell("lad");
    Spell("led");
    t().HideTutorial();  // as a tap on the tap catcher
    Wait(0.6);
    ExpectAtRest();
    Wait(2.0);
    EXPECT_EQ(gm->coinsCount, coins + 1) << "the extra word is paid";
    EXPECT_EQ(shown({{3, 1}, {3, 2}, {3, 3}}), "LED");
    // The scale is compared exactly: a cell whose reveal was cut off midway would be left at some
    // other size.
    for (auto* cell : {cell(3, 1), cell(3, 2), cell(3, 3)}) EXPECT_EQ(cell->transform()->localScale().x, 1.f);
}

// Runs the step twice in the same scene, once to its end and once closed after a second. Both ways
// have to switch off the blocker, which would otherwise keep the player from the board.
TEST_F(TutorialTest, DailyGatherStepLiftsTheBlockerHoweverItEnds) {
    for (bool closed_early : {false, true}) {
        SCOPED_TRACE(closed_early);
        board().PreventDealing->SetActive(true);
        t().gameObject()->SetActive(true);
        t().CanYouGatherDailyChallenge();
        Wait(1.0);
        EXPECT_TRUE(board().PreventDealing->activeSelf());
        if (closed_early) {
            t().CloseTutorialForHint();
            EXPECT_FALSE(board().PreventDealing->activeSelf()) << "no blocker left on a playable screen";
            EXPECT_FALSE(open());
            continue;
        }
        // At 1.0 s the blocker was still up; by 4.6 s the step has to have lifted it and brought
        // the tap catcher.
        Wait(3.6);
        EXPECT_FALSE(board().PreventDealing->activeSelf());
        EXPECT_TRUE(t().TapScreen->gameObject()->activeSelf());
        EXPECT_EQ(t().DailySpinnerSideTxt->text(), quabon::LocalizedText("DailyCanTutorial"));
        Tap(*t().TapScreen->transform());
        Wait(0.6);
        ExpectAtRest();
        EXPECT_FALSE(t().TapScreen->gameObject()->activeSelf());
    }
}

TEST_F(TutorialTest, DailyPopupStepPointsAtTheGift) {
    auto gift = engine::GameObject::Create("Gift");
    gift->transform()->SetParent(o.canvas->transform(), false);
    gift->transform()->SetAnchoredPosition({300, -400});
    // The step takes its target from this field, so the gift must be placed and assigned before
    // the step starts.
    t().Gift = gift;
    t().gameObject()->SetActive(true);
    t().DailyPopUpTutorial();
    Wait(0.6);
    const auto hand = t().Hand->transform()->position(), at = gift->transform()->position();
    EXPECT_NEAR(hand.x, at.x, 1e-3);
    // The hand comes to rest 25 units below the gift's centre line, with the same x.
    EXPECT_NEAR(hand.y, at.y - 25, 1e-3);
    EXPECT_TRUE(t().GetYourRevealTxt->gameObject()->activeSelf());
    EXPECT_EQ(t().GetYourRevealTxt->text(), quabon::LocalizedText("AlioReveal"));
    EXPECT_NEAR(t().PopupLayer->color().a, 0.f, 1e-3) << "this step does not darken the popup";
    t().HideTutorial();
    Wait(0.6);
    ExpectAtRest();
}

}  // namespace
}  // namespace boardtest
