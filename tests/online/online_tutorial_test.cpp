#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../app/home_fixture.h"
#include "app/local_storage_manager.h"
#include "online/multiplayer_service.h"
#include "online/online_tutorial.h"
#include "online/online_ui_script.h"
#include "tests/services/doubles/recording_multiplayer.h"

namespace {

using Level = quabon::ChooseDifficultyScript::OnlineLevelType;

// A player who has not seen the online tutorial reaches the online page.
class OnlineTutorialTest : public HomeTest {
protected:
    void Open(int blue, int purple) {
        before_start = [this] { quabon::MultiplayerService::Set(&multiplayer); };
        StartAt(40, [&](platform::KeyValueStore& store) {
            store.set_int("OnlineTutorial", 0);
            store.set_int("BlueTokens", blue);
            store.set_int("PurpleTokens", purple);
            store.set_string("PlayerName", "");
        });
        coins = game().coinsCount;
        Tap(*swiper().OnlineBtn->gameObject());
        run->runner->RunSeconds(0.7);
        tutorial = menu->OnlineTutorial->GetComponent<quabon::OnlineTutorial>();
        ASSERT_TRUE(tutorial);
        ASSERT_TRUE(Shown(tutorial->gameObject()));
    }
    void TearDown() override {
        ui.reset();
        run.reset();
        quabon::MultiplayerService::Set(nullptr);
    }
    // Frames until the next button is back (a demonstration ended), noting what the picker and
    // the flying card show on the way.
    void WatchUntilNext() {
        auto watch = [&] {
            Level now = menu->Token->OnlineType;
            if (Shown(menu->Token->gameObject()) && (carousel.empty() || carousel.back() != now)) carousel.push_back(now);
            auto* card = menu->OnlineMain->SpentToken.get();
            if (Shown(card->gameObject()) && (cards.empty() || cards.back() != card->sprite().name))
                cards.push_back(card->sprite().name);
        };
        ASSERT_TRUE(run->RunUntil([&] {
            watch();
            return !Shown(tutorial->Next->gameObject());
        }, 1000));
        ASSERT_TRUE(run->RunUntil([&] {
            Level now = menu->Token->OnlineType;
            if (Shown(menu->Token->gameObject()) && (carousel.empty() || carousel.back() != now)) carousel.push_back(now);
            auto* card = menu->OnlineMain->SpentToken.get();
            if (Shown(card->gameObject()) && (cards.empty() || cards.back() != card->sprite().name))
                cards.push_back(card->sprite().name);
            return Shown(tutorial->Next->gameObject()) && tutorial->NextImg->color().a == 1;
        }, 1000));
    }
    int Searches() const {
        return static_cast<int>(std::count_if(multiplayer.calls.begin(), multiplayer.calls.end(),
                                              [](const std::string& c) { return c.starts_with("JoinRandomRoom"); }));
    }

    services::testing::RecordingMultiplayer multiplayer;
    engine::Ref<quabon::OnlineTutorial> tutorial;
    std::vector<Level> carousel;
    std::vector<std::string> cards;
    int coins = 0;
};

TEST_F(OnlineTutorialTest, SixTapsWithTheDemonstrationsShownLeaveOneCardOfEachColour) {
    Open(0, 3);
    const std::vector<engine::Ref<engine::GameObject>*> pages{&tutorial->First, &tutorial->Second, &tutorial->Third,
                                                              &tutorial->Fourth};
    for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
        EXPECT_TRUE(Shown(pages[i]->get())) << i;
        Tap(*tutorial->Next->gameObject());
        EXPECT_FALSE(Shown(pages[i]->get())) << i;
        EXPECT_TRUE(Shown(pages[i + 1]->get())) << i;
    }
    Tap(*tutorial->Next->gameObject());  // the carousel: 6, 7 and back to 6 letters
    WatchUntilNext();
    EXPECT_TRUE(Shown(tutorial->Fifth.get()));
    EXPECT_EQ(carousel, (std::vector<Level>{Level::Six, Level::Seven, Level::Six}));
    Tap(*tutorial->Next->gameObject());  // a blue card, then a purple one, into the slot
    WatchUntilNext();
    EXPECT_TRUE(Shown(tutorial->Sixth.get()));
    EXPECT_EQ(cards, (std::vector<std::string>{"BlueToken", "PurpleToken"}));
    // Shown only: nothing taken, no stake recorded, no search.
    EXPECT_EQ(game().blueToken, 0);
    EXPECT_EQ(game().purpleToken, 3);
    EXPECT_EQ(menu->OnlineMain->Payment, quabon::OnlineUIScript::OnlineCardsPayment::Undefined);
    Tap(*tutorial->Next->gameObject());
    run->runner->RunSeconds(0.5);

    EXPECT_FALSE(Shown(tutorial->gameObject()));
    EXPECT_FALSE(Shown(menu->Token->gameObject()));
    EXPECT_TRUE(game().OnlineTutorial);
    EXPECT_EQ(game().blueToken, 1);
    EXPECT_EQ(game().purpleToken, 1);
    EXPECT_EQ(game().coinsCount, coins);
    EXPECT_EQ(quabon::LocalStorageManager::GetInt("OnlineTutorial"), 1);
    EXPECT_EQ(quabon::LocalStorageManager::GetInt("BlueTokens"), 1);
    EXPECT_EQ(quabon::LocalStorageManager::GetInt("PurpleTokens"), 1);
    EXPECT_EQ(Searches(), 0);
    // The page asks a player without a name for one, and the navigator takes taps again.
    EXPECT_TRUE(Shown(menu->OnlineMain->SetNameObj.get()));
    EXPECT_TRUE(Shown(menu->NavBar.get()));
}

TEST_F(OnlineTutorialTest, TapsDuringTheDemonstrationsSkipThemAndStillEndWithOneBlueCard) {
    Open(5, 0);
    for (int i = 0; i < 4; ++i) Tap(*tutorial->gameObject());
    run->runner->RunSeconds(0.6);  // the hand is on its way to the right arrow
    ASSERT_TRUE(Shown(tutorial->Fifth.get()));
    Tap(*tutorial->gameObject());
    run->runner->RunSeconds(0.4);
    EXPECT_TRUE(Shown(tutorial->Sixth.get()));
    EXPECT_FALSE(Shown(tutorial->Fifth.get()));
    run->runner->RunSeconds(0.9);  // the blue card is in flight
    ASSERT_TRUE(Shown(menu->OnlineMain->SpentToken->gameObject()));
    Tap(*tutorial->gameObject());
    run->runner->RunSeconds(2);
    EXPECT_FALSE(Shown(tutorial->gameObject()));
    EXPECT_EQ(game().blueToken, 1);
    EXPECT_EQ(game().purpleToken, 1);
    EXPECT_TRUE(game().OnlineTutorial);
    EXPECT_EQ(Searches(), 0);
    // The card stopped in flight went back to its place.
    EXPECT_FALSE(menu->OnlineMain->SpentToken->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(menu->OnlineMain->SpentToken->transform()->localScale().y, 1);
    // A seventh tap has nothing left to do.
    tutorial->NextOnClick();
    EXPECT_EQ(game().blueToken, 1);
}

}  // namespace
