/*
 * Plays rewarded, banner and app-open ads through from request to payment on a headless engine,
 * against a simulated ad network whose latency and failure rate the fixture sets. A test starts
 * the ads, calls a static ADManager entry point, moves time on with Wait and acts as the ad
 * service by calling the platform's Handle functions. What came of it is read from the events the
 * fixture tallies and from the counters on the game manager. The network settings and the event
 * lists are static, so the fixture puts them in place before each test and clears them after it.
 * The reward draw is also called directly, without an ad, and the shipped ad cards are checked as
 * plain data.
 */
#include "rewards/ad_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../app/game_fixture.h"
#include "app/game_manager_script.h"
#include "engine/game_object.h"
#include "engine/math/random.h"
#include "platform/json/json_record.h"
#include "services/house_ad_platform.h"

namespace {

using quabon::ADManager;
using quabon::ADType;
using services::HouseAdPlatform;

// A lone game manager and the ad manager on a headless engine, with the house-ad network's latency
// and failures set by each test.
class AdTest : public ::testing::Test {
protected:
    // The network is chosen before the ADManager component is added, so the manager never runs
    // without these settings. Each listener is registered under this fixture and the key "test",
    // the same pair the destructor needs to remove it. Seeding comes last, so random numbers drawn
    // during setup cannot shift the sequence a test sees.
    explicit AdTest(double failure_rate = 0, double latency = 0.5) : run(dir.path()) {
        ADManager::Network = services::HouseAdNetwork{latency, failure_rate, 5.0, 11, true};
        auto object = engine::GameObject::Create("GameManager");
        gm = object->AddComponent<quabon::GameManagerScript>();
        gm->SetEnabled(false);
        ads = object->AddComponent<ADManager>();
        ADManager::OnRewardIsReady.Add(this, "test", [this](std::string code) { codes.push_back(code); });
        ADManager::OnAbilityIsReady.Add(this, "test", [this] { ++abilities; });
        ADManager::OnCoinIsReady.Add(this, "test", [this] { ++coinAds; });
        ADManager::OnUnAvailableRewarded.Add(this, "test", [this] { ++unavailable; });
        ADManager::OnCloseRewardedAD.Add(this, "test", [this] { ++cancelled; });
        engine::Random::InitState(5);
    }
    // The events are static and outlive the fixture, while their listeners capture this. Leaving
    // one registered would let a later test's ad call into a destroyed object.
    ~AdTest() override {
        ADManager::Network.reset();
        ADManager::OnRewardIsReady.Remove(this, "test");
        ADManager::OnAbilityIsReady.Remove(this, "test");
        ADManager::OnCoinIsReady.Remove(this, "test");
        ADManager::OnUnAvailableRewarded.Remove(this, "test");
        ADManager::OnCloseRewardedAD.Remove(this, "test");
    }

    // Dereferences the pointer without a check, so the ads must have been started first; the tests
    // that use it call Start or InitAds beforehand.
    HouseAdPlatform& platform() { return *ADManager::HouseAds(); }
    void Wait(double seconds) { run.runner->RunSeconds(seconds); }
    // Starts the ads and waits for the first loads; the app-open ad that shows is dismissed.
    void Start() {
        // Two seconds is well past the default latency of 0.5 s. The dismissal is conditional
        // because no app-open ad comes up when the loads fail, and Start serves those tests too.
        ADManager::InitAds();
        Wait(2);
        if (platform().OpenAdOnScreen()) platform().HandleOpenAdDismissed();
    }
    // A failed ASSERT in here leaves only this helper, not the test that called it, so the
    // caller's own checks still run afterwards.
    void WatchToTheEndAndClose() {
        ASSERT_TRUE(platform().RewardedOnScreen());
        Wait(5.2);
        platform().HandleRewardedClosed();
    }
    // Counts grants alone. The unavailable and cancelled tallies are left out, so zero means that
    // nothing was paid, even if the player was told of a failure.
    int events() const { return static_cast<int>(codes.size()) + abilities + coinAds; }

    // Declared before run because members are built in this order and run is given the directory's
    // path. Destruction goes the other way, so the game stops before its directory goes.
    TempDir dir;
    GameRun run;
    engine::Ref<quabon::GameManagerScript> gm;
    engine::Ref<ADManager> ads;
    std::vector<std::string> codes;
    int abilities = 0, coinAds = 0, unavailable = 0, cancelled = 0;
};

// One way of asking for a rewarded ad, with everything it should pay. A grant shows up as a code,
// an ability event or a coin event, and may also raise a counter.
struct GrantRoad {
    const char* name;
    std::function<void()> ask;
    const char* colour;     // onlineLevelType while the ad plays
    const char* code;       // the code delivered, or "" for the ability and coin words
    // A pointer to member lets one test body read whichever counter the row names. Null skips both
    // the reading before the ad and the check after it.
    int quabon::GameManagerScript::*counter;  // the counter credited, or null
    int abilityEvents, coinEvents;
    friend void PrintTo(const GrantRoad& road, std::ostream* os) { *os << road.name; }
};

class GrantRoadTest : public AdTest, public ::testing::WithParamInterface<GrantRoad> {};

// Follows one ad past its reward and then repeats both service callbacks. The reward is earned at
// about 5 s and announced 0.1 s later, so nothing has arrived at 5.02 s and the grant is in by
// 5.22 s.
TEST_P(GrantRoadTest, AWatchedAdPaysOnceEvenWhenItReportsTwiceOrClosesAfterTheReward) {
    const GrantRoad& road = GetParam();
    Start();
    gm->onlineLevelType = road.colour;
    const int before = road.counter ? gm->*road.counter : 0;
    road.ask();
    ASSERT_TRUE(platform().RewardedOnScreen()) << road.name;
    Wait(5.02);  // the reward is earned; its event waits 0.1 s of game time
    EXPECT_EQ(events(), 0) << "the grant is announced 0.1 s after the ad reports";
    Wait(0.2);
    platform().HandleUserEarnedReward();  // the service reports the reward a second time
    platform().HandleRewardedClosed();    // and the close comes after the reward
    platform().HandleRewardedClosed();
    // Longer than the 0.1 s announcement delay, so a second payment caused by the repeated
    // callbacks would have arrived before the counts are checked.
    Wait(0.5);
    // Tests the first character, which is the terminating zero when the row expects no code.
    if (*road.code) {
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(codes[0], road.code);
    } else {
        EXPECT_TRUE(codes.empty());
    }
    EXPECT_EQ(abilities, road.abilityEvents);
    EXPECT_EQ(coinAds, road.coinEvents);
    EXPECT_EQ(cancelled, 0);
    if (road.counter) { EXPECT_EQ(gm->*road.counter, before + 1); }
}

// Blue and purple cards deliver the same code "7,1", so only the counter tells them apart. A card
// with no colour is credited as purple. The ability and coin rows have no counter here and are
// judged by their event alone.
INSTANTIATE_TEST_SUITE_P(
    Roads, GrantRoadTest,
    ::testing::Values(GrantRoad{"card blue", ADManager::ShowADForCard, "blue", "7,1", &quabon::GameManagerScript::blueToken, 0, 0},
                      GrantRoad{"card purple", ADManager::ShowADForCard, "purple", "7,1", &quabon::GameManagerScript::purpleToken, 0, 0},
                      GrantRoad{"card no colour", ADManager::ShowADForCard, "", "7,1", &quabon::GameManagerScript::purpleToken, 0, 0},
                      GrantRoad{"spin", ADManager::ShowADForSpin, "", "6,1", &quabon::GameManagerScript::spinerCount, 0, 0},
                      GrantRoad{"ability", ADManager::ShowADForAbility, "", "", nullptr, 1, 0},
                      GrantRoad{"coin", ADManager::ShowADForCoin, "", "", nullptr, 0, 1}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "card no
        // colour" becomes "card_no_colour".
        std::string n = info.param.name;
        for (auto& c : n) if (c == ' ') c = '_';
        return n;
    });

// Two ads run back to back to show that the first one's purpose does not stick. The sequence ad
// draws a coin amount, and the spin ad after it must pay one spin and leave the coins alone.
TEST_F(AdTest, ASequenceAdPaysItsDrawnRewardOnceAndASingleAdAfterItPaysItsOwn) {
    gm->Current_Level = 5;
    Start();
    const int coins = gm->coinsCount;
    ADManager::ShowSequenceAD(1);
    WatchToTheEndAndClose();
    // A late repeat of the reward report, after the ad has closed. The single code checked below
    // shows that it adds no payment.
    platform().HandleUserEarnedReward();
    Wait(0.5);
    ASSERT_EQ(codes.size(), 1u);
    // A code is the kind, a comma and the amount. For "1,17" the first two characters are "1," and
    // the rest converts to 17. The size check before this must be fatal, since codes[0] is read
    // here.
    const int amount = std::stoi(codes[0].substr(2));
    EXPECT_EQ(codes[0].substr(0, 2), "1,") << "below level 10 a sequence ad gives coins";
    EXPECT_GE(amount, 5);
    EXPECT_LE(amount, 24);
    EXPECT_EQ(gm->coinsCount, coins + amount);

    Wait(1);  // the next ad loads after the close
    const int spins = gm->spinerCount;
    ADManager::ShowADForSpin();
    WatchToTheEndAndClose();
    Wait(0.5);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[1], "6,1") << "the single-purpose ad is not taken for a sequence ad";
    EXPECT_EQ(gm->spinerCount, spins + 1);
    EXPECT_EQ(gm->coinsCount, coins + amount);
}

// The ad is closed at 2 s, before it can earn. Both the events and the counters are checked,
// because a payment could show in either.
TEST_F(AdTest, AnAdClosedEarlyPaysNothingAndTellsTheScreen) {
    Start();
    const int spins = gm->spinerCount, coins = gm->coinsCount;
    ADManager::ShowADForSpin();
    Wait(2);
    platform().HandleRewardedClosed();
    Wait(0.05);
    EXPECT_EQ(cancelled, 0) << "the close is told 0.1 s later";
    Wait(0.2);
    EXPECT_EQ(cancelled, 1);
    Wait(6);  // an ad left on screen would have earned by now
    EXPECT_EQ(events(), 0);
    EXPECT_EQ(gm->spinerCount, spins);
    EXPECT_EQ(gm->coinsCount, coins);
    platform().HandleUserEarnedReward();  // a report after the close of no ad on screen
    Wait(0.5);
    EXPECT_EQ(events(), 0);
}

// Calls InitAds rather than Start, since Start would wait for the load to finish. No time passes
// before the first ask, so the 0.5 s latency has not run out and no ad can be ready.
TEST_F(AdTest, AnAdAskedBeforeAnyLoadedReportsUnavailableAtOnceAndStartsALoad) {
    ADManager::InitAds();  // the service has not answered yet
    ADManager::ShowADForSpin();
    EXPECT_EQ(unavailable, 1) << "in the same frame";
    EXPECT_FALSE(platform().RewardedOnScreen());
    EXPECT_EQ(platform().rewardedAD.state, HouseAdPlatform::LoadState::Loading);
    Wait(2);
    ADManager::ShowADForSpin();
    EXPECT_TRUE(platform().RewardedOnScreen()) << "the load it started serves the next ask";
    EXPECT_EQ(events(), 0);
}

class FailingNetworkTest : public AdTest {
protected:
    // A failure rate of 1 makes each load fail for as long as this network is set; the latency
    // stays at the default 0.5 s.
    FailingNetworkTest() : AdTest(1.0) {}
};

TEST_F(FailingNetworkTest, AFailedLoadShowsTheNoAdPanelAndIsAskedAgainFiveRealSecondsLater) {
    Start();
    ASSERT_EQ(platform().rewardedAD.state, HouseAdPlatform::LoadState::Failed);
    const int spins = gm->spinerCount;
    ADManager::ShowADForSpin();
    EXPECT_EQ(unavailable, 1);
    EXPECT_FALSE(platform().RewardedOnScreen());
    EXPECT_EQ(events(), 0);
    EXPECT_EQ(gm->spinerCount, spins);

    // The network heals; the retry after the first failure brings an ad even with the game paused.
    services::HouseAdNetwork healthy = *ADManager::Network;
    // Only the failure rate changes in the copy, so latency and the other settings remain those
    // the fixture chose.
    healthy.failure_rate = 0;
    platform().SetNetwork(healthy);
    // With the time scale at zero, a retry counted in game time would never come due. The 7 s wait
    // covers the 5 s retry delay and the 0.5 s load that follows, 5.5 s together.
    engine::Time::SetTimeScale(0);
    Wait(7);
    // The scale is set through a static call, so it is put back rather than left at zero.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(platform().rewardedAD.state, HouseAdPlatform::LoadState::Loaded);
}

// The banner fails about 0.5 s after the request and is due again 5 s later, near 5.5 s. The last
// check comes at 6.5 s, so the request number must have moved past the one noted after the first
// failure.
TEST_F(FailingNetworkTest, AFailedBannerStaysHiddenAndIsRequestedAgain) {
    Start();
    ADManager::RequestADS();
    Wait(1);
    EXPECT_EQ(platform().banner.state, HouseAdPlatform::LoadState::Failed);
    EXPECT_FALSE(platform().BannerShown());
    const auto first = platform().banner.request;
    Wait(5.5);
    EXPECT_GT(platform().banner.request, first) << "asked again after 5 s";
}

// Loading and showing are separate steps: the load succeeds here, yet that alone does not put the
// banner on screen.
TEST_F(AdTest, ABannerLoadedOutsideThePlayScreensStaysHidden) {
    Start();
    ADManager::RequestADS();
    Wait(1);
    EXPECT_EQ(platform().banner.state, HouseAdPlatform::LoadState::Loaded);
    EXPECT_FALSE(platform().BannerShown());
}

// Start is not used because it dismisses the app-open ad itself, and this test has to see that ad
// first.
TEST_F(AdTest, TheAppOpenAdShowsOnceARun) {
    ADManager::InitAds();
    Wait(2);
    ASSERT_TRUE(platform().OpenAdOnScreen());
    platform().HandleOpenAdDismissed();
    Wait(3);
    EXPECT_FALSE(platform().OpenAdOnScreen());
    EXPECT_EQ(platform().appOpenAd.state, HouseAdPlatform::LoadState::None) << "no second app-open ad is loaded";
}

// One level and index to draw for, with the bounds on the kind. When coinsOnly is set, the kind
// must be 1 and the amount 5 to 24 whatever the index.
struct SequenceCase {
    int level, index;
    int kindMin, kindMax;  // kinds the code may carry
    bool coinsOnly;
    int amountMin, amountMax;  // across kinds
    friend void PrintTo(const SequenceCase& c, std::ostream* os) { *os << "level " << c.level << " index " << c.index; }
};

class SequenceRewardTest : public AdTest, public ::testing::WithParamInterface<SequenceCase> {};

// Low and high tier amounts by kind, inclusive.
constexpr int kLow[7][2] = {{0, 0}, {5, 15}, {1, 2}, {1, 2}, {1, 2}, {1, 1}, {1, 1}};
// The kind is the row number, so row 0 is only filler: the cases start kinds at 1. A coin draw at
// index 2 must fall in 5 to 15 from the low table, and at index 3 in 10 to 25 from this one.
constexpr int kHigh[7][2] = {{0, 0}, {10, 25}, {2, 3}, {2, 3}, {2, 3}, {2, 3}, {2, 2}};

// Calls the draw directly 400 times, with no ad involved. Each time the six counters are totalled
// before and after, and the difference must equal the amount in the returned code.
TEST_P(SequenceRewardTest, TheDrawFollowsTheLevelAndTheIndexAndCreditsWhatItReturns) {
    const auto c = GetParam();
    gm->Current_Level = c.level;
    for (int i = 0; i < 400; ++i) {
        auto* g = gm.get();
        const int sum = g->coinsCount + g->hintsCount + g->pointerCount + g->rocketsCount + g->beesCount + g->spinerCount;
        const std::string code = ads->PickRewardForPlayer(c.index);
        // Splits at the comma instead of at a fixed position: "4,2" gives kind 4 and amount 2, and
        // a two-digit amount such as "1,15" works the same way.
        const int kind = std::stoi(code.substr(0, code.find(',')));
        const int amount = std::stoi(code.substr(code.find(',') + 1));
        const int after = g->coinsCount + g->hintsCount + g->pointerCount + g->rocketsCount + g->beesCount + g->spinerCount;
        ASSERT_EQ(after - sum, amount) << code << ": the amount is what was credited";
        ASSERT_GE(kind, c.kindMin);
        ASSERT_LE(kind, c.kindMax);
        // This has to be tested before the index. At level 9 index 5 still pays 5 to 24 coins,
        // while at level 10 the same index pays nothing.
        if (c.coinsOnly) {
            ASSERT_EQ(kind, 1);
            ASSERT_GE(amount, 5);
            ASSERT_LE(amount, 24);
        } else if (c.index >= 5) {
            ASSERT_EQ(amount, 0);
        } else {
            // Indexes 0 to 2 use the low table, 3 and 4 the high one. Index 5 and above never
            // reach this branch.
            const auto& range = (c.index >= 3 ? kHigh : kLow)[kind];
            ASSERT_GE(amount, range[0]) << code;
            ASSERT_LE(amount, range[1]) << code;
        }
    }
}

// The rows sit on both sides of each boundary: levels 9 and 10 for coins only, indexes 2 and 3 for
// the two tables, and index 5 for the draw that credits nothing.
INSTANTIATE_TEST_SUITE_P(Draws, SequenceRewardTest,
                         ::testing::Values(SequenceCase{9, 1, 1, 1, true, 5, 24}, SequenceCase{9, 5, 1, 1, true, 5, 24},
                                           SequenceCase{10, 0, 1, 6, false, 0, 0}, SequenceCase{10, 2, 1, 6, false, 0, 0},
                                           SequenceCase{10, 3, 1, 6, false, 0, 0}, SequenceCase{30, 4, 1, 6, false, 0, 0},
                                           SequenceCase{10, 5, 1, 6, false, 0, 0}));

}  // namespace

namespace {

TEST_F(AdTest, AnOfflineDeviceLoadsNoAdAndAsksAgainOnceOnline) {
    auto& status = run.session->platform().network();
    // Set before Start so that the very first load already finds the device offline. The network's
    // failure rate is 0 here, so being offline is the only cause of the failed state.
    status.set_offline(true);
    Start();
    EXPECT_EQ(platform().rewardedAD.state, HouseAdPlatform::LoadState::Failed);
    ADManager::ShowADForSpin();
    EXPECT_EQ(unavailable, 1);
    status.set_offline(false);
    // Six seconds covers the 5 s retry delay and the 0.5 s load after it.
    Wait(6);
    EXPECT_EQ(platform().rewardedAD.state, HouseAdPlatform::LoadState::Loaded);
}

}  // namespace

namespace {

TEST_F(AdTest, ASecondAdManagerRemovesItselfAndTheAdOnScreenStillPaysItsPurpose) {
    Start();
    ADManager::ShowADForAbility();
    ASSERT_TRUE(platform().RewardedOnScreen());
    // Kept only to compare identities later: a second manager that replaced the static platform
    // would leave a different pointer there.
    const services::AbstractAdPlatform* running = ADManager::CurrentAdPlatform.get();

    auto copy = engine::GameObject::Create("GameManager");
    copy->AddComponent<ADManager>();
    // Gives the engine frames in which to destroy the duplicate's object, after which the
    // reference to it tests false.
    Wait(0.1);
    EXPECT_FALSE(copy) << "the copy destroys its own object";
    EXPECT_EQ(ADManager::Instance.get(), ads.get());
    EXPECT_EQ(ADManager::CurrentAdPlatform.get(), running) << "the started platform stays";
    // The purpose of the ad on screen is static too. If the duplicate had reset it, the ad would
    // finish but pay something other than the ability.
    EXPECT_EQ(ADManager::GetADType(), ADType::Ability);

    WatchToTheEndAndClose();
    Wait(0.5);
    EXPECT_EQ(abilities, 1);
    EXPECT_TRUE(codes.empty()) << "not paid as a spin";
}

}  // namespace

namespace {

// The shipped house ads advertise this game's own modes, each with a picture the catalogue draws.
TEST(HouseAds, TheShippedCardsShowDrawnPicturesAndClaimOnlyWhatTheGameHas) {
    // The source path is fixed at build time, so the test reads the shipped data wherever it is
    // run from.
    const std::filesystem::path source(QUABON_SOURCE_DIR);
    auto ads = services::LoadHouseAdCatalogue(source / "data" / "ads" / "house_ads.json");
    std::ifstream in(source / "data" / "sprites" / "catalogue.json");
    std::stringstream text;
    text << in.rdbuf();
    auto catalogue = platform::json::parse(text.str());
    // Fatal, because the parsed result is dereferenced on the next line.
    ASSERT_TRUE(catalogue);
    const auto& sprites = (*catalogue)["sprites"];
    ASSERT_EQ(ads.size(), 5u);
    for (const auto& ad : ads) {
        EXPECT_TRUE(sprites.contains(ad.sprite)) << ad.sprite;
        // The letter wheel is a faint disc: no picture of a prize wheel.
        EXPECT_NE(ad.sprite, "LetterWheel") << ad.text;
        EXPECT_EQ(ad.text.find("every week"), std::string::npos) << "the career is a fixed set of levels: " << ad.text;
    }
    for (const auto& ad : services::BuiltInHouseAds()) EXPECT_EQ(ad.text.find("every week"), std::string::npos) << ad.text;
}

}  // namespace
