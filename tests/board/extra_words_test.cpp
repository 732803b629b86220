// Extra words: the flight to the extras button, the coin each pays once, and the extras popup.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace boardtest {
namespace {

// Finds the clip anywhere in the list, so a sound from an earlier spelling also counts until
// ClearSounds empties it.
bool Played(const std::vector<std::string>& sounds, const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
}

// Starts each test on level 5 with no extra found. Payments are checked as differences from
// coinsBefore, taken once the level has settled.
class ExtraWordsTest : public BoardTest {
protected:
    void SetUp() override {
        gm->Current_Level = 9;  // past the first levels' guides
        PlayCareer(5);          // "deal": extras "lad" and "lea"
        Wait(1.1);
        coinsBefore = gm->coinsCount;
    }
    // The total in the store, as against gm->coinsCount in memory; comparing both shows that a
    // payment was also saved.
    int storedCoins() const { return services->store().get_int("coinsCount"); }
    // Slots left inactive are skipped, so the result holds just the lines a player would see.
    std::vector<std::string> popupLines() const {
        std::vector<std::string> out;
        for (const auto& slot : board().ExtraWordsInPopUp)
            if (slot->gameObject()->activeSelf()) out.push_back(slot->text());
        return out;
    }
    void OpenPopup() {
        board().ShowExtraWords();
        Wait(0.3);
    }
    int coinsBefore = 0;
};

TEST_F(ExtraWordsTest, AnExtraFliesCountsPaysOnceAndIsListed) {
    EXPECT_FALSE(board().ExtraWords->interactable()) << "no touches before the first extra";
    Spell("lad");
    // The word stays in extras while it flies and moves to extrasFilledBefore at the end of the
    // flight, between 0.7 and 1.0 s after the release. The coin lands later still, so the total is
    // read again after another 0.6 s.
    EXPECT_EQ(board().extras, (std::vector<std::string>{"lad", "lea"})) << "listed once its flight ends";
    Wait(0.7);
    EXPECT_EQ(gm->coinsCount, coinsBefore);
    Wait(0.3);  // the flight has ended
    EXPECT_EQ(board().extrasFilledBefore, std::vector<std::string>{"lad"});
    EXPECT_EQ(board().extras, std::vector<std::string>{"lea"});
    EXPECT_TRUE(board().CollectedExtraCount->activeSelf());
    Wait(0.6);  // the counter has risen and the coin has landed
    EXPECT_EQ(board().ExtraCounter->text(), "1");
    EXPECT_TRUE(board().ExtraWords->interactable());
    EXPECT_EQ(gm->coinsCount, coinsBefore + 1);
    EXPECT_EQ(storedCoins(), coinsBefore + 1) << "saved at once";
    EXPECT_EQ(o.coinsText->GetComponent<ui::Text>()->text(), std::to_string(coinsBefore + 1) + "$");
    EXPECT_TRUE(Played(effectsPlayed(), "Extra"));
    EXPECT_TRUE(Played(effectsPlayed(), "GemCollect"));

    // Emptied so that the "Existing" clip can only come from the second spelling.
    ClearSounds();
    Spell("lad");
    Wait(1.5);
    EXPECT_TRUE(Played(effectsPlayed(), "Existing"));
    EXPECT_EQ(gm->coinsCount, coinsBefore + 1) << "an extra pays once";
    EXPECT_EQ(board().extraCount, 1);

    OpenPopup();
    EXPECT_TRUE(board().ExtraWordsPopUp->activeSelf());
    EXPECT_EQ(popupLines(), std::vector<std::string>{"-  Lad"});
    board().HideExtraPopUp();
    Wait(0.3);
    EXPECT_FALSE(board().ExtraWordsPopUp->activeSelf());
    EXPECT_FALSE(board().ExtraWordsPopUpLayer->gameObject()->activeSelf());
}

TEST_F(ExtraWordsTest, SpelledAgainDuringItsFlightItPaysOnce) {
    Spell("lad");
    Wait(0.2);
    // At 0.2 s the first flight is still under way and "lad" has not yet moved to the found list,
    // so finding it there cannot be what stops these repeats from paying.
    Spell("lad");
    Spell("lad");
    Wait(2.0);
    EXPECT_EQ(gm->coinsCount, coinsBefore + 1);
    EXPECT_EQ(board().extrasFilledBefore, std::vector<std::string>{"lad"});
    EXPECT_EQ(board().extraCount, 1);
}

TEST_F(ExtraWordsTest, AFlightCutShortStillPaysOnce) {
    Spell("lad");
    Wait(0.2);
    // Payment must not depend on a tween reaching its end. The first stop hits the word's flight
    // and the second, 0.1 s later, the coin's; the coin must still be counted, stored and paid
    // just once.
    engine::Tweens::KillAll();  // a shuffle or a closing tutorial stops every tween
    Wait(0.1);
    engine::Tweens::KillAll();  // and the coin's flight too
    Wait(1.0);
    EXPECT_EQ(gm->coinsCount, coinsBefore + 1);
    EXPECT_EQ(storedCoins(), coinsBefore + 1);
    EXPECT_EQ(board().extrasFilledBefore, std::vector<std::string>{"lad"});
    Spell("lad");
    Wait(1.5);
    EXPECT_EQ(gm->coinsCount, coinsBefore + 1);
}

TEST_F(ExtraWordsTest, TheNextLevelStartsWithNoExtras) {
    Spell("lad");
    Wait(2);
    // The wheel's old letters go before the next level is loaded. Loading level 5 again makes the
    // check strict: a "lad" left over from the first round would show up in the list or the popup.
    ClearWheel();
    PlayCareer(5);
    EXPECT_FALSE(board().CollectedExtraCount->activeSelf());
    EXPECT_TRUE(board().extrasFilledBefore.empty());
    OpenPopup();
    EXPECT_TRUE(popupLines().empty()) << "the popup of a level with no extra found lists none";
}

}  // namespace
}  // namespace boardtest
