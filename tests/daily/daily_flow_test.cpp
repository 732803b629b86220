// A daily level played from the daily page to its result popup and back, the one-day lock it
// starts, a restart during the lock, and the next level once the clock has passed it.
#include "daily_fixture.h"
#include "../app/logged_analytics.h"
#include "crossword/in_game_ui_script.h"
#include "rewards/spinner.h"
#include "crossword/tutorial_script.h"
#include "daily/daily_ui_parts.h"

namespace {

using namespace std::chrono;

TEST_F(DailyTest, ANewPlayerSeesPlayAndNoCountdown) {
    StartAt(kLevel);
    GoToDaily();
    EXPECT_TRUE(Shown(page().PlayButtonBlock.get()));
    EXPECT_FALSE(Shown(page().Timer.get()));
    EXPECT_EQ(page().ProgressText->text(), "0 / 3");
    EXPECT_FALSE(Shown(page().MilestoneReward.get()));
}

TEST_F(DailyTest, ALevelPlayedToTheEndLocksForADayAndCreditsTheTrack) {
    StartAt(kLevel, [](platform::KeyValueStore& s) {
        s.set_int("CollectedAliens", 1);
        s.set_int("CurrentMilestoneIndex", 2);  // past the first milestone's tutorial
    });
    const int coins = game().coinsCount;
    const int stars = game().CollectedStars;
    LoggedAnalytics analytics;
    GoToDaily();
    Tap(*page().PlayButton->gameObject());
    ASSERT_TRUE(run->RunUntil([&] { return Board() && !Board()->scalingIn(); }));
    Wait(1.2);
    FinishLevel();
    Wait(1.0);  // the last alien's beam lands; the popup opens at 1.5 s
    const int met = game().CollectedAliensInThisLevel;
    ASSERT_GT(met, 0) << "daily level 1 places aliens";
    // Between the last word and the popup the level's letters are still kept.
    EXPECT_FALSE(Stored("SavedDaily").empty());
    auto popup = engine::FindObjectOfType<quabon::DailyChallengePopUp>;
    ASSERT_TRUE(run->RunUntil([&] { return static_cast<bool>(popup()); }));
    // Saved as the popup opens, before anything is shown: cleared letters, lock and credit together.
    EXPECT_EQ(Stored("SavedDaily"), "");
    EXPECT_TRUE(quabon::DailyLockEnd(Stored("LastTimeForDailyChallenge"), engine::WallClock::UtcNow()));
    EXPECT_EQ(StoredInt("DailyChallengeLevelID"), 2);
    ASSERT_TRUE(run->RunUntil([&] { auto p = popup(); return p && p->creditShown(); }));
    EXPECT_EQ(game().CollectedAliens, 1 + met);
    EXPECT_EQ(game().CollectedAliensInThisLevel, 0);
    EXPECT_EQ(game().coinsCount - coins, 25);
    EXPECT_EQ(game().DailyChallengeLevelID, 2);
    EXPECT_EQ(Stored("SavedDaily"), "");
    // The lock is saved with the credit: a quit on the popup keeps both.
    auto end = quabon::DailyLockEnd(Stored("LastTimeForDailyChallenge"), engine::WallClock::UtcNow());
    ASSERT_TRUE(end);
    EXPECT_GT(*end - engine::WallClock::UtcNow(), 23h + 59min);
    EXPECT_EQ(StoredInt("CollectedAliens"), 1 + met);
    EXPECT_GE(game().CollectedStars + game().PlayerXP, stars);  // a level up may turn stars into XP
    // Logged once, with the number of the next daily level.
    EXPECT_EQ(analytics.Named("finish_daily_level"),
              (std::vector<std::string>{"finish_daily_level Mode=\"Daily_Challenge\" Level_ID=2"}));
    EXPECT_TRUE(analytics.Named("leave_in_game").empty());

    Tap(*popup()->GoHome->gameObject());
    ASSERT_TRUE(run->RunUntil([&] {
        auto home = engine::GameObject::Find("UI_Manager");
        if (!home) return false;
        menu = home->GetComponent<quabon::UI_Manageer>();
        return menu && menu->DailyUI && Shown(menu->DailyUI->Timer.get()) && menu->Swiper->pageCount == 2;
    })) << "back on the daily page with the countdown";
    Wait(1);
    EXPECT_FALSE(Shown(page().PlayButtonBlock.get()));
    const std::string shown = page().TimerScript->timeText->text();
    EXPECT_EQ(shown.substr(0, 5), "23:59") << shown;
    EXPECT_EQ(page().ProgressText->text(), std::to_string(1 + met) + " / 10");

    // A restart during the lock keeps it and the aliens.
    Boot();
    GoToDaily();
    EXPECT_TRUE(Shown(page().Timer.get()));
    EXPECT_FALSE(Shown(page().PlayButtonBlock.get()));
    EXPECT_EQ(game().CollectedAliens, 1 + met);
    EXPECT_EQ(game().DailyChallengeLevelID, 2);

    // A day later the countdown gives way to the play button, which opens daily level 2.
    MoveClock(24h);
    Wait(0.1);
    EXPECT_FALSE(Shown(page().Timer.get()));
    ASSERT_TRUE(Shown(page().PlayButtonBlock.get()));
    Tap(*page().PlayButton->gameObject());
    ASSERT_TRUE(run->RunUntil([&] { return Board() && !Board()->scalingIn(); }));
    Wait(1.2);
    EXPECT_EQ(Board()->gridWords.size(), 11u) << "daily level 2 has eleven grid words";
}

TEST_F(DailyTest, LeavingADailyLevelFromItsMenuLogsTheLevelLeft) {
    StartAt(kLevel, [](platform::KeyValueStore& s) { s.set_int("CurrentMilestoneIndex", 2); });
    LoggedAnalytics analytics;
    GoToDaily();
    Tap(*page().PlayButton->gameObject());
    ASSERT_TRUE(run->RunUntil([&] { return Board() && !Board()->scalingIn(); }));
    Wait(1.2);
    auto screen = engine::FindObjectOfType<quabon::InGameUIScript>();
    ASSERT_TRUE(screen);
    Tap(*screen->Home_Screen_Menu_Button->gameObject());
    Wait(0.6);
    Tap(*screen->Menu_Home_Button->gameObject());
    ASSERT_TRUE(run->RunUntil([&] { return engine::GameObject::Find("UI_Manager") && !game().IsGameSceneLoaded; })) << "back on the home screen";
    EXPECT_EQ(analytics.Named("leave_in_game"),
              (std::vector<std::string>{"leave_in_game Mode=\"Daily_Challenge\" Level_ID=1"}));
    EXPECT_TRUE(analytics.Named("finish_daily_level").empty());
}

// The stored lock read as the stored form defines it, without the game's own decoder: the kind in
// the top two bits, the UTC ticks of 100 ns since 0001-01-01 below.
struct StoredLock {
    unsigned kind = 0;
    engine::Clock::WallTime utc;
};
StoredLock ReadLock(const std::string& text) {
    const auto bits = static_cast<std::uint64_t>(std::stoll(text));
    const auto ticks = static_cast<std::int64_t>(bits & ((std::uint64_t{1} << 62) - 1));
    const auto since_epoch = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>(ticks - 621355968000000000LL);
    return {static_cast<unsigned>(bits >> 62),
            engine::Clock::WallTime{duration_cast<engine::Clock::WallTime::duration>(since_epoch)}};
}
// The old form: the device's wall time in the ticks, the local kind on them.
std::string OldLocalLock(engine::Clock::WallTime local) {
    const auto ticks = duration_cast<duration<std::int64_t, std::ratio<1, 10000000>>>(local.time_since_epoch()).count() +
                       621355968000000000LL;
    return std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | (std::uint64_t{2} << 62)));
}

// The lock names one real moment: written in a zone five hours ahead of UTC, left in one seven
// hours behind, it still ends a day after the level was left.
TEST_F(DailyTest, TheLockIsStoredInUtcWhateverTheZone) {
    before_start = [this] { run->runner->clock().SetUtcOffset(5h); };
    StartAt(kLevel, [](platform::KeyValueStore& s) { s.set_int("CurrentMilestoneIndex", 2); });
    GoToDaily();
    Tap(*page().PlayButton->gameObject());
    ASSERT_TRUE(run->RunUntil([&] { return Board() && !Board()->scalingIn(); }));
    Wait(1.2);
    FinishLevel();
    auto popup = engine::FindObjectOfType<quabon::DailyChallengePopUp>;
    ASSERT_TRUE(run->RunUntil([&] { auto p = popup(); return p && p->creditShown(); }));
    StoredLock lock = ReadLock(Stored("LastTimeForDailyChallenge"));
    EXPECT_EQ(lock.kind, 2u) << "the local kind, as the stored form has it";
    auto ahead = lock.utc - engine::WallClock::UtcNow();
    EXPECT_LE(ahead, 24h);
    EXPECT_GT(ahead, 23h + 50min) << "the ticks count UTC, not the wall time 5 h ahead";

    run->runner->clock().SetUtcOffset(-7h);
    Tap(*popup()->GoHome->gameObject());
    const auto left = engine::WallClock::UtcNow();
    lock = ReadLock(Stored("LastTimeForDailyChallenge"));
    EXPECT_EQ(lock.kind, 2u);
    EXPECT_LE(lock.utc - left, 24h);
    EXPECT_GT(lock.utc - left, 23h + 59min);
    ASSERT_TRUE(run->RunUntil([&] {
        auto home = engine::GameObject::Find("UI_Manager");
        if (!home) return false;
        menu = home->GetComponent<quabon::UI_Manageer>();
        return menu && menu->DailyUI && Shown(menu->DailyUI->Timer.get()) && menu->Swiper->pageCount == 2;
    }));
    Wait(1);
    EXPECT_EQ(page().TimerScript->timeText->text().substr(0, 5), "23:59");
    // The zone moves back meanwhile; the level opens a day of real time after it was left.
    run->runner->clock().SetUtcOffset(3h);
    MoveClock(23h);
    Wait(0.1);
    EXPECT_FALSE(Shown(page().PlayButtonBlock.get()));
    EXPECT_EQ(page().TimerScript->timeText->text().substr(0, 2), "00");
    MoveClock(1h);
    Wait(0.1);
    EXPECT_TRUE(Shown(page().PlayButtonBlock.get()));
}

// A lock this device stored in its wall time before locks were kept in UTC ends when it always
// meant to, and is read as wall time only once.
TEST_F(DailyTest, AnOldWallTimeLockIsReadOnceAsLocal) {
    before_start = [this] { run->runner->clock().SetUtcOffset(5h); };
    StartAt(kLevel, [](platform::KeyValueStore& s) {
        engine::HeadlessRunner probe;  // the clock the game starts on
        s.delete_key("DailyLockInUtc");
        s.set_string("LastTimeForDailyChallenge", OldLocalLock(engine::WallClock::UtcNow() + 5h + 10h));
    });
    GoToDaily();
    ASSERT_TRUE(Shown(page().Timer.get()));
    EXPECT_EQ(page().TimerScript->timeText->text().substr(0, 5), "09:59");
    const StoredLock lock = ReadLock(Stored("LastTimeForDailyChallenge"));
    EXPECT_EQ(lock.kind, 2u);
    EXPECT_LE(lock.utc - engine::WallClock::UtcNow(), 10h);
    EXPECT_GT(lock.utc - engine::WallClock::UtcNow(), 9h + 59min) << "rewritten as the UTC moment it named";

    Boot();  // a restart reads it as UTC now
    GoToDaily();
    EXPECT_EQ(page().TimerScript->timeText->text().substr(0, 5), "09:59");
}

// The track's tiles stay on the daily page: beside it, on the prize wheel's page, a touch anywhere
// along the track's height reaches the wheel's page (its button where the button is), never a
// tile, wherever the track stands.
class TrackOnItsPage : public DailyTest, public ::testing::WithParamInterface<int> {};

TEST_P(TrackOnItsPage, NoTileReachesThePrizeWheelsPage) {
    StartAt(kLevel, [](platform::KeyValueStore& s) { s.set_int("CurrentMilestoneIndex", GetParam()); });
    GoToDaily();
    swiper().GoToSuitableMode(3, false, false);
    Wait(1.5);
    engine::Transform* button = menu->SpinScript->Shuffle_Button->transform();
    ASSERT_TRUE(Shown(button->gameObject()));
    auto under = [](engine::GameObject* hit, const engine::Transform* ancestor) {
        for (engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
            if (t == ancestor) return true;
        return false;
    };
    const float track_y = page().MileStoneScroll->transform()->position().y;
    int tiles = 0;
    for (float y : {track_y, button->position().y})
        for (float x = 40; x < 1920; x += 80) {
            engine::GameObject* hit = ui->Raycast({x, y});
            if (under(hit, page().transform())) ++tiles;
        }
    EXPECT_EQ(tiles, 0) << "touches on the prize wheel's page reach the daily page's track";
    const auto at = button->position();
    EXPECT_TRUE(under(ui->Raycast({at.x, at.y}), button));
}

INSTANTIATE_TEST_SUITE_P(Milestones, TrackOnItsPage, ::testing::Values(1, 4, 9, 17));

// A new player's first daily level: the gather step's blocker goes, and the aliens that complete
// the first milestone make the prize button pulse with the tutorial's hand under it.
struct FirstMilestoneCase {
    const char* name;
    int dailyLevel;
    int meteorShowers;
};
class FirstMilestoneLevels : public DailyTest, public ::testing::WithParamInterface<FirstMilestoneCase> {};

// On the first milestone the board comes up blocked for the gather step; whether or not an alien
// starts that step, the board is playable afterwards.
TEST_P(FirstMilestoneLevels, LeaveNoBlockerOverTheBoard) {
    const FirstMilestoneCase& c = GetParam();
    StartAt(kLevel, [&](platform::KeyValueStore& s) {
        s.set_int("DailyChallengeLevelID", c.dailyLevel);
        s.set_int("beesCount", c.meteorShowers);
    });
    GoToDaily();
    Tap(*page().PlayButton->gameObject());
    ASSERT_TRUE(run->RunUntil([&] { return Board() && !Board()->scalingIn(); }));
    Wait(8);
    EXPECT_FALSE(Shown(Find("Canvas/PreventDealing")));
}

INSTANTIATE_TEST_SUITE_P(Players, FirstMilestoneLevels,
                         ::testing::Values(FirstMilestoneCase{"NewPlayer", 1, 0},
                                           FirstMilestoneCase{"SecondLevelWithMeteorShowers", 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyTest, TheFirstDailyLevelIsPlayableAndPointsAtThePrize) {
    StartAt(kLevel, [](platform::KeyValueStore& s) { s.set_int("CollectedAliens", 1); });
    GoToDaily();
    Tap(*page().PlayButton->gameObject());
    ASSERT_TRUE(run->RunUntil([&] { return Board() && !Board()->scalingIn(); }));
    Wait(8);  // the gather step and its blocker
    EXPECT_FALSE(Shown(Find("Canvas/PreventDealing"))) << "no full-screen blocker over the board";
    FinishLevel();
    auto popup = engine::FindObjectOfType<quabon::DailyChallengePopUp>;
    ASSERT_TRUE(run->RunUntil([&] { auto p = popup(); return p && p->creditShown(); }));
    ASSERT_GE(game().CollectedAliens, 3);
    EXPECT_FALSE(Shown(Find("Canvas/PreventDealing")));
    ASSERT_TRUE(popup()->hideTutorial);
    EXPECT_TRUE(quabon::daily_parts::TakesTaps(popup()->GetYourPrize.get()));
    EXPECT_TRUE(quabon::daily_parts::TakesTaps(popup()->GoHome.get()));
    EXPECT_EQ(popup()->Tutorial->step, "DailyPopUpTutorial");
    Wait(1);
    Tap(*popup()->GetYourPrize->gameObject());
    EXPECT_FALSE(popup() && popup()->hideTutorial);
    ASSERT_TRUE(run->RunUntil([&] {
        auto home = engine::GameObject::Find("UI_Manager");
        if (!home) return false;
        menu = home->GetComponent<quabon::UI_Manageer>();
        return menu && menu->DailyUI && Shown(menu->DailyUI->MilestoneReward.get());
    })) << "back on the daily page, the first milestone's prize opens";
}

TEST_F(DailyTest, AClockTurnedBackIsHeldAtOneDay) {
    StartAt(kLevel, [](platform::KeyValueStore& s) {
        // A lock set for 3 days ahead: the device clock went back 2 days after leaving a level.
        engine::HeadlessRunner probe;
        s.set_string("LastTimeForDailyChallenge", quabon::DailyLockFrom(engine::WallClock::UtcNow() + 48h));
    });
    GoToDaily();
    ASSERT_TRUE(Shown(page().Timer.get()));
    auto end = quabon::DailyLockEnd(Stored("LastTimeForDailyChallenge"), engine::WallClock::UtcNow() + 25h);
    EXPECT_FALSE(end) << "the stored lock was pulled back to one day from the page's opening";
    MoveClock(24h);
    Wait(0.1);
    EXPECT_TRUE(Shown(page().PlayButtonBlock.get()));
}

}  // namespace
