/*
 * Drives the word-length picker through real taps, drags and waits on the home screen, then reads
 * back card positions, texts, sprites and game state. The fixture opens the picker on a running
 * menu, and the tests move its four-card carousel between 5 and 8 letters. Putting in a stake is
 * seen indirectly: a marker is written to the game's level type before opening, and its
 * replacement shows that the page's check ran. The parameterised suites cover the opening card,
 * the cards held or their price, swipes and the card drag.
 */
#include <gtest/gtest.h>

#include <string>

#include "invitation_home_fixture.h"
#include "online/token_drag.h"

namespace {

using quabon::ChooseDifficultyScript;
using Length = ChooseDifficultyScript::OnlineLevelType;

// Adds picker shortcuts to the home-screen fixture. Tests set the game state first and call Open
// afterwards, because the opening card is chosen from that state.
class WordLengthPickerTest : public InvitationHomeTest {
protected:
    ChooseDifficultyScript& picker() { return *menu->Token; }
    quabon::OnlineUIScript& page() { return *menu->OnlineMain; }
    // The marker goes in before the picker is activated, so a stake check started by the opening
    // itself would also be noticed. The single step lets the newly active picker run one frame
    // before it is read.
    void Open() {
        game().onlineLevelType = kNoCheck;
        menu->BarStatus(false);
        picker().gameObject()->SetActive(true);
        run->runner->Step();
    }
    // The card in the centre of the carousel, by its local position.
    int CentredLetters() {
        // The array order gives the length: index 0 is the 5-letter card and index 3 the 8-letter
        // one.
        const std::array<ui::Image*, 4> cards{picker().Five.get(), picker().Six.get(), picker().Seven.get(), picker().Eight.get()};
        int centred = 0;
        for (int i = 0; i < 4; ++i) {
            auto at = cards[i]->transform()->localPosition();
            // Two cards in the centre give -1 and none gives 0, so an unfinished or overlapping
            // slide cannot pass as a valid length.
            if (at.x == 0 && at.y == 100) centred = centred == 0 ? 5 + i : -1;
        }
        return centred;
    }
    // The page's stake check, seen by what it sets: the level type it was asked for and the colour
    // of the match (which it writes, or empties on a refusal).
    static constexpr const char* kNoCheck = "no check yet";
    // Gives an empty string while the marker is untouched. Otherwise the zero-based level type is
    // turned into letters: Six has the value 1, so the result is "CheckAvailability 6".
    std::string LastStakeCheck() {
        if (game().onlineLevelType == kNoCheck) return "";
        return "CheckAvailability " + std::to_string(5 + static_cast<int>(page().LevelType));
    }
    // Waits 0.6 seconds after the tap so that the cards have come to rest before a test reads
    // them. A test that needs the state in mid-slide taps the arrow directly instead.
    void Slide(bool longer) {
        Tap(longer ? *picker().RightBtn->gameObject() : *picker().LeftBtn->gameObject());
        Wait(0.6);
    }
    engine::Vector2 CardAt() { return At(*picker().ChoosenToken->gameObject()); }
};

// One tutorial state and the card expected for it. PrintTo gives googletest a readable description
// of the parameter when a case fails.
struct Opening {
    bool tutorialDone;
    bool sentBackForTutorial;
    int letters;
    const char* name;
    friend void PrintTo(const Opening& o, std::ostream* os) { *os << o.letters << " letters"; }
};

class PickerOpening : public WordLengthPickerTest, public ::testing::WithParamInterface<Opening> {};

// After the online tutorial the picker opens on 5 letters; before it (or when sent back for it) on 6.
TEST_P(PickerOpening, StartsOnTheCardOfItsTutorialState) {
    // The letter count starts at a stale 8, which is none of the expected values, so the check
    // below passes only if opening the picker overwrites it.
    const Opening& o = GetParam();
    game().OnlineTutorial = o.tutorialDone;
    game().returnFromIngameForOnlineTutorial = o.sentBackForTutorial;
    game().OnlineLevelLettersCount = 8;
    Open();
    EXPECT_EQ(CentredLetters(), o.letters);
    EXPECT_EQ(game().OnlineLevelLettersCount, o.letters);
    EXPECT_EQ(picker().wheelCount, o.letters - 5);
    EXPECT_EQ(picker().LevelType->text(), o.name);
    EXPECT_EQ(picker().BG->sprite().name, "Blue");
    EXPECT_EQ(picker().DownText->color(), engine::Color::FromBytes(188, 231, 255, 255));
    // The centred card is drawn in full, the others dimmed.
    const std::array<ui::Image*, 4> cards{picker().Five.get(), picker().Six.get(), picker().Seven.get(), picker().Eight.get()};
    // The loop covers the three side cards too, so a card left at full opacity outside the centre
    // is caught.
    for (int i = 0; i < 4; ++i) {
        if (5 + i == o.letters) EXPECT_FLOAT_EQ(cards[i]->color().a, 1) << 5 + i << " letters";
        else EXPECT_LT(cards[i]->color().a, 0.9f) << 5 + i << " letters";
    }
}

// The third case has both flags set: being sent back for the tutorial wins over having done it,
// and the picker opens on 6.
INSTANTIATE_TEST_SUITE_P(Tutorial, PickerOpening,
                         ::testing::Values(Opening{true, false, 5, "Easy"}, Opening{false, false, 6, "Medium"},
                                           Opening{true, true, 6, "Medium"}));

// Cards held, the number of slides, and the texts and panels expected afterwards. Both colours are
// given so that a case can hold cards of the colour that must not count.
struct Holding {
    int blue, purple;
    int slides;  // from 5 letters, towards the longer ones
    const char* count;
    const char* below;
    bool priceShown;
    const char* price;
    const char* button;
    friend void PrintTo(const Holding& h, std::ostream* os) { *os << h.blue << " blue, " << h.purple << " purple, " << h.slides; }
};

class PickerCounts : public WordLengthPickerTest, public ::testing::WithParamInterface<Holding> {};

// Under the carousel: the cards of the centred colour held, or their price when none is held.
TEST_P(PickerCounts, ShowTheCardsOfTheCentredColourOrTheirPrice) {
    // The tutorial counts as done, so the picker opens on 5 letters and the number of slides gives
    // the length: 2 slides reach 7.
    const Holding& h = GetParam();
    game().OnlineTutorial = true;
    game().blueToken = h.blue;
    game().purpleToken = h.purple;
    Open();
    for (int i = 0; i < h.slides; ++i) Slide(true);
    EXPECT_EQ(picker().ChoosenCount->text(), h.count);
    EXPECT_EQ(picker().DownText->text(), h.below);
    EXPECT_EQ(picker().ChoosenPrice->activeSelf(), h.priceShown);
    EXPECT_EQ(picker().ChoosenPriceTxt->text(), h.price);
    EXPECT_EQ(picker().InsertOrBuyBtnImg->sprite().name, h.button);
    // The insert and buy panels exclude each other, and the price is visible exactly when the buy
    // panel is.
    EXPECT_EQ(picker().InsertParent->activeSelf(), !h.priceShown);
    EXPECT_EQ(picker().BuyParent->activeSelf(), h.priceShown);
}

// Lengths 5 and 6 use blue cards at 30$, 7 and 8 purple ones at 60$. In the first case five purple
// cards do not help at 5 letters, so the count is "00" and the buy button appears. With cards in
// hand the price text is still set, but its object is hidden.
INSTANTIATE_TEST_SUITE_P(
    Cards, PickerCounts,
    ::testing::Values(Holding{0, 5, 0, "00", "Buy a card to play", true, "30$", "YellowBtn"},
                      Holding{2, 0, 1, "2 X", "Insert a card to play", false, "30$", "GreenBtn"},
                      Holding{3, 0, 2, "00", "Buy a card to play", true, "60$", "YellowBtn"},
                      Holding{0, 3, 3, "3 X", "Insert a card to play", false, "60$", "GreenBtn"}));

TEST_F(WordLengthPickerTest, TheArrowsStepOneLengthAndStopAtFiveAndEight) {
    game().OnlineTutorial = true;
    Open();
    // A tap at the short end must change nothing, neither the card nor the stored letter count.
    Slide(false);
    EXPECT_EQ(CentredLetters(), 5) << "nothing is shorter than 5";
    EXPECT_EQ(game().OnlineLevelLettersCount, 5);
    Slide(true);
    // A bare tap from 6 letters, without the wait, so the next checks see the carousel while it is
    // still moving.
    Tap(*picker().RightBtn->gameObject());
    // The length is taken at the press; the colour follows once the cards have moved.
    EXPECT_EQ(game().OnlineLevelLettersCount, 7);
    EXPECT_EQ(picker().LevelType->text(), "Medium");
    Wait(0.6);
    EXPECT_EQ(CentredLetters(), 7);
    EXPECT_EQ(picker().LevelType->text(), "Hard");
    EXPECT_EQ(picker().ChoosenPriceTxt->text(), "60$");
    EXPECT_EQ(picker().BG->sprite().name, "Purple");
    EXPECT_EQ(picker().DownText->color(), engine::Color::FromBytes(218, 188, 255, 255));
    // Neighbours rest off centre: the shorter card 1000 to the left and turned by -45 degrees, the
    // longer one at half scale.
    EXPECT_FLOAT_EQ(picker().Six->transform()->localPosition().x, -1000);
    EXPECT_FLOAT_EQ(picker().Six->transform()->localEulerAngles().z, -45);
    EXPECT_FLOAT_EQ(picker().Eight->transform()->localScale().x, 0.5f);
    Slide(true);
    // The slide before this one already reached 8; this one pushes against the long end.
    Slide(true);
    EXPECT_EQ(CentredLetters(), 8) << "nothing is longer than 8";
    EXPECT_EQ(picker().LevelType->text(), "Expert");
    EXPECT_EQ(picker().OnlineType, Length::Eight);
    // One step back gives 7, which shows that the extra tap at the end was not counted.
    Slide(false);
    EXPECT_EQ(CentredLetters(), 7);
}

// A drag given by its start point and its offset, with the length expected in the centre
// afterwards.
struct Swipe {
    engine::Vector2 from, by;
    int letters;
    friend void PrintTo(const Swipe& s, std::ostream* os) { *os << "from " << s.from.y << " by " << s.by.x << "," << s.by.y; }
};

class PickerSwipes : public WordLengthPickerTest, public ::testing::WithParamInterface<Swipe> {};

// Only a mostly horizontal swipe in the upper half of the screen moves the carousel, one card.
TEST_P(PickerSwipes, MoveTheCarouselFromTheUpperHalfOnly) {
    const Swipe& s = GetParam();
    // Starting on 6 leaves a card on both sides, so a move in either direction would show.
    game().OnlineTutorial = false;  // opens on 6
    Open();
    Drag(s.from, s.by);
    Wait(0.6);
    EXPECT_EQ(CentredLetters(), s.letters);
}

// Swiping left brings the longer card. The 450 swipe is three times as far as the 150 one and
// still moves a single card. Starting at height 900 is too low on the screen, and (-40, -150) is
// more vertical than horizontal, so both stay on 6.
INSTANTIATE_TEST_SUITE_P(Gestures, PickerSwipes,
                         ::testing::Values(Swipe{{960, 2600}, {-150, 0}, 7}, Swipe{{960, 2600}, {150, 0}, 5},
                                           Swipe{{960, 2600}, {-450, 0}, 7}, Swipe{{960, 900}, {-150, 0}, 6},
                                           Swipe{{960, 2600}, {-40, -150}, 6}));

// Covers the button path to the stake check; the drag tests below reach the same check by dropping
// the card.
TEST_F(WordLengthPickerTest, TheInsertButtonHandsTheCentredLengthToTheStakeCheck) {
    game().OnlineTutorial = true;
    Open();
    Slide(true);
    Tap(*picker().InsertOrBuyBtn->gameObject());
    EXPECT_EQ(LastStakeCheck(), "CheckAvailability 6");
    EXPECT_EQ(page().LevelType, Length::Six);
    EXPECT_TRUE(Shown(picker().gameObject())) << "the page puts its waiting panel over the picker";
}

// The purple cards and coins held, with the check expected from the drop.
struct CardDrop {
    int purple, coins;
    const char* check;  // empty: the card cannot be picked up
    friend void PrintTo(const CardDrop& d, std::ostream* os) { *os << d.purple << " purple, " << d.coins << " coins"; }
};

class PickerDrag : public WordLengthPickerTest, public ::testing::WithParamInterface<CardDrop> {};

// The card dropped into the slot puts the stake in like the button; without a card or its price it
// does not lift.
TEST_P(PickerDrag, StartsTheStakeCheckOnlyWhenTheStakeCanBePaid) {
    const CardDrop& d = GetParam();
    game().OnlineTutorial = true;
    game().purpleToken = d.purple;
    game().coinsCount = d.coins;
    Open();
    // Three slides from 5 reach 8 letters, where the stake is one purple card or 60 coins. The
    // assertion after them stops the test if the carousel is elsewhere, since the cases would then
    // test the wrong price.
    for (int i = 0; i < 3; ++i) Slide(true);
    ASSERT_EQ(picker().OnlineType, Length::Eight);
    Drag(CardAt(), {0, -500});
    EXPECT_EQ(LastStakeCheck(), d.check);
    // The page's own flying card is switched on by a successful drop, so it must stay off when the
    // card could not be lifted.
    EXPECT_EQ(page().SpentToken->gameObject()->activeSelf(), !std::string(d.check).empty()) << "the card flies on from the drop";
    if (!std::string(d.check).empty()) {
        EXPECT_EQ(page().SpentToken->GetComponent<ui::Image>()->sprite().name, "PurpleToken");
        EXPECT_FLOAT_EQ(picker().ChoosenToken->transform()->localScale().x, 0.5f);
    }
}

// The cases sit on the price limit: 59 coins are one short, 60 are just enough, and one card is
// enough with no coins at all.
INSTANTIATE_TEST_SUITE_P(Stakes, PickerDrag,
                         ::testing::Values(CardDrop{0, 59, ""}, CardDrop{0, 60, "CheckAvailability 8"},
                                           CardDrop{1, 0, "CheckAvailability 8"}));

TEST_F(WordLengthPickerTest, BackSlidesThePickerAwayAndGivesTheBarsBack) {
    game().OnlineTutorial = true;
    Open();
    EXPECT_FALSE(Shown(menu->NavBar.get()));
    Tap(*picker().BackBtn->gameObject());
    // Still visible right after the tap, because the picker slides out before it is switched off.
    EXPECT_TRUE(Shown(picker().gameObject()));
    Wait(0.3);
    EXPECT_FALSE(Shown(picker().gameObject()));
    EXPECT_TRUE(Shown(menu->NavBar.get()));
    EXPECT_TRUE(Shown(swiper().gameObject()));
    EXPECT_FALSE(picker().TokensBar->activeSelf());
    // The slide moves the picker sideways, so its position has to be back at 0 for the next
    // opening to start in place.
    EXPECT_FLOAT_EQ(picker().transform()->localPosition().x, 0);
    EXPECT_TRUE(picker().WheelsParent->activeSelf());
    EXPECT_EQ(LastStakeCheck(), "") << "leaving puts no stake in";
}

}  // namespace
