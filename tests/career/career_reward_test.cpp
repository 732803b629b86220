/*
 * Follows a won career level from its popup through the payment to the next level. A win is either
 * played out on the board or started directly at the popup, and the tests then compare the
 * player's counters, the store, the logged events and the words laid out next. The counters before
 * the win are kept and compared with those after it, so a double payment shows up as a wrong
 * difference. The reward sequence has to finish before a popup's buttons are used, which is why
 * most tests wait for it first. The last part covers the rewarded ad and the badge sizes for its
 * amounts.
 */
#include <algorithm>
#include <set>

#include "app/local_storage_manager.h"
#include "career/career_reward_table.h"
#include "crossword/reward_popups_manager.h"
#include "reward_popup_fixture.h"
#include "platform/device/network_status.h"
#include "rewards/ad_manager.h"
#include "rewards/rewarded_ad_gift.h"

namespace careertest {
namespace {

using quabon::Reward_Popups_Manager;

// The set of words identifies which level is on the board without relying on their order.
std::set<std::string> LaidOutWords(const quabon::GridUIScript& board) {
    std::set<std::string> words;
    for (const auto& [word, cells] : board.WordsWithTheirButtons) words.insert(word);
    return words;
}

// The sum over all kinds lets a test check that one ability was paid without knowing which one was
// drawn.
int Abilities(const quabon::GameManagerScript& gm) {
    return gm.beesCount + gm.spinerCount + gm.pointerCount + gm.hintsCount + gm.rocketsCount;
}

TEST_F(RewardPopupTest, LevelOneWonPaysAdvancesSavesAndNextLaysOutLevelTwo) {
    const int coins = gm->coinsCount;
    WinCareerLevel(1);
    Wait(2.5);  // the dispatch's 1.5 s and the popup's opening
    ASSERT_EQ(shownPopup(), &popup(2));
    EXPECT_EQ(shownPopup()->Type, CareerLevelRewardPopUp::PopUpType::NormalLevel);
    // The grant is in the store before the flights show it.
    EXPECT_EQ(services->store().get_int("Current_Level"), 2);
    // The store already holds the full amount while the flights are still running, so closing the
    // game during the animation loses nothing.
    EXPECT_EQ(services->store().get_int("coinsCount"), coins + 5);
    EXPECT_EQ(services->store().get_int("CollectedStars"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"finish_career_level Mode=\"Career\" Level_ID=1"}));

    WaitForRewards();
    EXPECT_EQ(gm->Current_Level, 2);
    EXPECT_EQ(gm->coinsCount, coins + 5);
    EXPECT_EQ(gm->CollectedStars, 1);
    EXPECT_EQ(o.coinsText->GetComponent<ui::Text>()->text(), std::to_string(coins + 5) + "$");

    Tap(*popup(2).NextLevelButton);
    Wait(2.5);
    EXPECT_FALSE(popups.levelCompletePopup->activeSelf());
    EXPECT_EQ(LaidOutWords(board()), (std::set<std::string>{"not", "ton"}));
    EXPECT_EQ(Reward_Popups_Manager::Popup_Index, 2);
    // Level 1035 has popup index 5 in the table below; the level after it gets 0.
    EXPECT_EQ(quabon::PopupIndexForCareerLevel(1036), 0);
    EXPECT_EQ(gm->Current_Level, 2);
    // Loading the next level must not pay again, so the coins are still those of the first win.
    EXPECT_EQ(gm->coinsCount, coins + 5);

    // Level 2 then plays through to its own popup, once the board has scaled in and its step has
    // been answered with the hint it teaches (the darkened screen takes no word before).
    Wait(1.5);
    boardtest::BoardTest::Tap(*board().Hint.image->transform());
    Wait(2.5);
    for (const auto& word : WordsOf(2)) {
        Spell(word);
        Wait(0.8);
    }
    Wait(2.5);
    EXPECT_EQ(shownPopup(), &popup(2));
    EXPECT_EQ(gm->Current_Level, 3);
    // Two wins at 5 coins each, counted from the start of the test.
    EXPECT_EQ(gm->coinsCount, coins + 10);
}

TEST_F(RewardPopupTest, PressesDuringTheAnimationAndASecondNextPayAndAdvanceOnce) {
    const int coins = gm->coinsCount;
    WinCareerLevel(1);
    // Leaves only the sounds from the popup onwards, so the count of "GemCollect" below is that of
    // the reward sequence alone. A second run would bring it from 3 to 6.
    ClearSounds();
    Wait(2.5);
    ASSERT_EQ(shownPopup(), &popup(2));
    // The buttons take no taps while the reward runs.
    Tap(*popup(2).NextLevelButton);
    Tap(*popup(2).ShowAdsButton);
    popup(2).CollectingPrizes();  // a second start of the sequence is ignored
    WaitForRewards();
    const auto effects = effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "GemCollect"), 3) << "three coin flights, once";
    EXPECT_EQ(gm->Current_Level, 2);
    EXPECT_EQ(gm->coinsCount, coins + 5);
    EXPECT_EQ(gm->CollectedStars, 1);
    EXPECT_TRUE(popups.levelCompletePopup->activeSelf());

    Tap(*popup(2).NextLevelButton);
    // A second request while the first is still loading. It must not skip a level, so the board
    // has to show level 2 and the player has to stay on it.
    popup(2).LoadNextLevel();  // as the ad popup's Next would, while the level loads
    Wait(2.5);
    EXPECT_EQ(gm->Current_Level, 2);
    EXPECT_EQ(gm->coinsCount, coins + 5);
    EXPECT_EQ(LaidOutWords(board()), (std::set<std::string>{"not", "ton"}));
}

// The player stands on level 3 and replays level 1. The replay opens popup 1, leaves level and
// coins as they were, and adds three stars. Next then goes to level 3, not to the level after the
// replayed one.
TEST_F(RewardPopupTest, AReplayPaysThreeStarsOnlyAndNextLoadsThePlayersLevel) {
    gm->Current_Level = 3;
    const int coins = gm->coinsCount;
    WinCareerLevel(1, /*replay=*/true);
    Wait(2.5);
    ASSERT_EQ(shownPopup(), &popup(1));
    EXPECT_EQ(popup(1).PopUpTitle->text(), "Already finished: level 1");
    WaitForRewards();
    EXPECT_EQ(gm->Current_Level, 3);
    EXPECT_EQ(gm->coinsCount, coins);
    EXPECT_EQ(gm->CollectedStars, 3);
    EXPECT_EQ(o.coinsText->GetComponent<ui::Text>()->text(), std::to_string(coins) + "$");
    // The message is evaluated only when the check fails, and then there is a first event to
    // print.
    EXPECT_TRUE(events.empty()) << events.front();

    Tap(*popup(1).NextLevelButton);
    Wait(2.5);
    const auto level3 = WordsOf(3);
    EXPECT_EQ(LaidOutWords(board()), std::set<std::string>(level3.begin(), level3.end()));
    EXPECT_EQ(gm->Current_Level, 3);
    EXPECT_EQ(gm->CollectedStars, 3);
}

// What one won level is expected to bring. The amounts are differences from the state before the
// win, except the stars, which are compared as a total.
struct LevelGrant {
    int level;
    int popupIndex;
    int coins;
    int stars;
    int abilities;  // one drawn ability or spin card
    const char* titleEnd;
    const char* planet;  // the "finish_planet" parameter, or none
};

class CareerGrantTest : public RewardPopupTest, public ::testing::WithParamInterface<LevelGrant> {};

// Starts at the popup without playing the board, so even level 1035 can be checked without
// spelling its words. The level, the replay flag, the mode and the popup index therefore have to
// be set by hand first.
TEST_P(CareerGrantTest, TheWonLevelOpensItsPopupAndPaysItsGrant) {
    const LevelGrant c = GetParam();
    gm->Current_Level = c.level;
    gm->IsPlayedBefore = false;
    gm->SetMode(quabon::GameMode::Career);
    const int coins = gm->coinsCount;
    const int abilities = Abilities(*gm);
    const int spins = gm->spinerCount;
    EXPECT_EQ(quabon::PopupIndexForCareerLevel(c.level), c.popupIndex);
    Reward_Popups_Manager::Popup_Index = quabon::PopupIndexForCareerLevel(c.level);
    o.rewardPopups->level_Completed_Animation();  // what the dispatch runs 1.5 s after the last word
    Wait(1);
    ASSERT_EQ(shownPopup(), &popup(c.popupIndex));
    WaitForRewards();
    EXPECT_EQ(gm->Current_Level, c.level + 1);
    EXPECT_EQ(gm->coinsCount, coins + c.coins);
    EXPECT_EQ(gm->CollectedStars, c.stars);
    EXPECT_EQ(Abilities(*gm), abilities + c.abilities);
    if (c.level == 20) {
        EXPECT_EQ(gm->spinerCount, spins + 1) << "level 20 always pays the spin card";
    }
    const std::string title = popup(c.popupIndex).PopUpTitle->text();
    // Compares only the end of the title. The space in " 20" matters: a title ending in "120"
    // would not pass for level 20.
    EXPECT_EQ(title.substr(title.size() - std::string(c.titleEnd).size()), c.titleEnd) << title;
    EXPECT_EQ(services->store().get_int("coinsCount"), coins + c.coins);
    std::vector<std::string> expected;
    if (c.planet) expected.push_back(std::string("finish_planet Planet=\"") + c.planet + "\"");
    expected.push_back("finish_career_level Mode=\"Career\" Level_ID=" + std::to_string(c.level));
    // The whole list is compared, so the order counts too: a finished planet is logged before its
    // level, and nothing else may be logged.
    EXPECT_EQ(events, expected);
}

// The rows cover each popup index from 2 to 5. Levels 55 and 835 finish a planet and pay 25 coins,
// while 65 pays the same as 10 and 20.
INSTANTIATE_TEST_SUITE_P(Levels, CareerGrantTest,
                         ::testing::Values(LevelGrant{2, 2, 5, 1, 0, " 2", nullptr},
                                           LevelGrant{10, 3, 10, 2, 1, " 10", nullptr},
                                           LevelGrant{20, 3, 10, 2, 1, " 20", nullptr},
                                           LevelGrant{65, 3, 10, 2, 1, " 65", nullptr},
                                           LevelGrant{55, 4, 25, 3, 1, "Mercury", "Mercury"},
                                           LevelGrant{835, 4, 25, 3, 1, "Uranus", "Uranus"},
                                           LevelGrant{1035, 5, 35, 3, 1, "You conquered the whole galaxy!", nullptr}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });



TEST_F(RewardPopupTest, OfflineTheAdButtonShowsNoInternetAndItsNextGoesOnToTheNextLevel) {
    WinCareerLevel(1);
    Wait(2.5);
    WaitForRewards();
    Tap(*popup(2).ShowAdsButton);
    Wait(0.5);
    ASSERT_TRUE(popups.adPopup->gameObject()->activeSelf());
    EXPECT_EQ(popups.adPopup->shownCase, 1);
    // Takes the popup's way onward without an ad, and it must still lead to level 2.
    popups.adPopup->GoHomeOrNext();
    Wait(2.5);
    EXPECT_EQ(LaidOutWords(board()), (std::set<std::string>{"not", "ton"}));
    EXPECT_EQ(gm->Current_Level, 2);
}

TEST_F(RewardPopupTest, AReplaysBackButtonReturnsToThePlanetOfTheReplayedLevel) {
    gm->Current_Level = 70;
    // Level 55 finishes Mercury, so 60 lies on the planet after it. The planet to open has to come
    // from the replayed level, while the player's own level stays at 70.
    WinCareerLevel(60, /*replay=*/true);
    Wait(2.5);
    ASSERT_EQ(shownPopup(), &popup(1));
    WaitForRewards();
    // On a replay's popup this button leads back to the planet instead of offering an ad.
    Tap(*popup(1).ShowAdsButton);
    EXPECT_TRUE(gm->returnFromIngameToPlanet);
    EXPECT_EQ(gm->PlanetToOpen, "Venus");
    EXPECT_EQ(gm->Current_Level, 70);
}

}  // namespace
}  // namespace careertest

namespace careertest {
namespace {

TEST_F(RewardPopupTest, OnlineTheAdButtonsWatchedAdPaysItsCoinsOnceAndShowsThemOnTheRewardPanel) {
    quabon::ADManager::Network = services::HouseAdNetwork{0.1, 0, 5, 9, false};
    auto ads = engine::GameObject::Create("Ads")->AddComponent<quabon::ADManager>();
    // The setting is needed only while the manager is created; clearing it keeps it from reaching
    // managers made later.
    quabon::ADManager::Network.reset();
    platform::NetworkStatus::shared().set_offline(false);
    quabon::ADManager::InitAds();
    WinCareerLevel(1);
    Wait(2.5);
    WaitForRewards();
    // Read after the level's own reward has been paid, so the difference below is the ad's amount
    // alone.
    const int coins = gm->coinsCount;
    Tap(*popup(2).ShowAdsButton);
    auto* house = quabon::ADManager::HouseAds();
    ASSERT_TRUE(house->RewardedOnScreen());
    Wait(5.3);
    // The ad has already run its course during the wait. This repeated report must add neither
    // coins nor a second event.
    house->HandleUserEarnedReward();  // reported twice
    house->HandleRewardedClosed();
    Wait(1);
    auto& gift = *popups.adPopup;
    ASSERT_EQ(gift.shownCase, 3) << "the reward-ready panel";
    EXPECT_TRUE(gift.RewardIsReady->activeSelf());
    EXPECT_EQ(gift.rewardIndex, 1) << "below level 10 an ad gives coins";
    EXPECT_EQ(gm->coinsCount, coins + gift.rewardAmount) << "paid once";
    EXPECT_EQ(gift.CoinsCount->text(), std::to_string(gift.rewardAmount) + "$");
    EXPECT_EQ(gift.counter, 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "show_rewarded"), 1) << "one reward code, one event";
    EXPECT_FALSE(popup(2).gameObject()->transform()->localScale().x > 0) << "the level popup is hidden behind the panel";
    // The network status is shared by the whole process, so it is set back to offline for the
    // tests that follow.
    platform::NetworkStatus::shared().set_offline(true);
    engine::Destroy(ads->gameObject());
}

struct BadgeCase {
    int amount;
    const char* coinSprite;
    float coinWidth;
    const char* abilitySprite;
    float abilityWidth;
};

class BadgeTest : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(BadgeTest, TheBadgeGrowsWithTheAmount) {
    const auto c = GetParam();
    // A plain object without a scene is enough, because the badge is worked out from the amount
    // alone.
    quabon::RewardedADGift gift;
    const auto coin = gift.CoinBadge(c.amount), ability = gift.AbilityBadge(c.amount);
    EXPECT_EQ(coin.sprite, c.coinSprite);
    EXPECT_EQ(coin.background, c.coinWidth);
    // The text is 10 narrower than its background, so a coin badge of 159 leaves 149 for the
    // number.
    EXPECT_EQ(coin.text, c.coinWidth - 10);
    EXPECT_EQ(ability.sprite, c.abilitySprite);
    EXPECT_EQ(ability.background, c.abilityWidth);
    EXPECT_EQ(ability.text, c.abilityWidth - 10);
}

// The coin badge grows sooner than the ability badge: 15 gives G2 for coins but G1 for abilities,
// and at 100 coins are already at G3, which abilities show at 1000.
INSTANTIATE_TEST_SUITE_P(Amounts, BadgeTest,
                         ::testing::Values(BadgeCase{3, "G1", 159, "G0", 133}, BadgeCase{9, "G1", 159, "G0", 133},
                                           BadgeCase{15, "G2", 205, "G1", 159}, BadgeCase{100, "G3", 247, "G2", 205},
                                           BadgeCase{1000, "G3", 247, "G3", 247}));

}  // namespace
}  // namespace careertest
