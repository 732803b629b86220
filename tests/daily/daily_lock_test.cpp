// The one-day lock's rule, the countdown component and the reward badge sizing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "daily/badge_sizing.h"
#include "daily/daily_challenge_timer.h"
#include "daily/daily_lock.h"
#include "daily/first_daily_challenge_arrows.h"
#include "daily/wavescript.h"
#include "engine/core.h"
#include "engine/headless_runner.h"

namespace {

using namespace std::chrono;
using engine::Clock;

struct LockCase {
    const char* name;
    const char* text;         // a stored text, or nullptr to store now + offset
    seconds offset;           // from now, when text is nullptr
    std::optional<seconds> end;  // expected end from now; none = open
};

// A moment in the stored form, built here from its definition: UTC ticks of 100 ns since
// 0001-01-01 with the local kind (10 in the top two bits).
std::string Packed(Clock::WallTime utc) {
    const auto ticks = duration_cast<duration<std::int64_t, std::ratio<1, 10000000>>>(utc.time_since_epoch()).count() +
                       621355968000000000LL;
    return std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | (std::uint64_t{2} << 62)));
}

// The ticks and kind of a stored text, read from its definition.
std::pair<Clock::WallTime, unsigned> Unpacked(const std::string& text) {
    const auto bits = static_cast<std::uint64_t>(std::stoll(text));
    const auto ticks = static_cast<std::int64_t>(bits & ((std::uint64_t{1} << 62) - 1));
    const duration<std::int64_t, std::ratio<1, 10000000>> since_epoch(ticks - 621355968000000000LL);
    return {Clock::WallTime{duration_cast<Clock::WallTime::duration>(since_epoch)}, static_cast<unsigned>(bits >> 62)};
}

class LockTest : public ::testing::TestWithParam<LockCase> {
protected:
    LockTest() { run.clock().SetUtcOffset(hours(-3)); }  // the rule reads UTC whatever the zone
    engine::HeadlessRunner run;
};

TEST_P(LockTest, EndOfTheLock) {
    const LockCase& c = GetParam();
    const Clock::WallTime now = engine::WallClock::UtcNow();
    const std::string stored = c.text ? c.text : Packed(now + c.offset);
    const auto end = quabon::DailyLockEnd(stored, now);
    ASSERT_EQ(end.has_value(), c.end.has_value());
    if (end) { EXPECT_EQ(duration_cast<seconds>(*end - now), *c.end); }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LockTest,
    ::testing::Values(LockCase{"NeverLocked", "", {}, std::nullopt}, LockCase{"NotANumber", "12a", {}, std::nullopt},
                      LockCase{"EndedASecondAgo", nullptr, -1s, std::nullopt},
                      LockCase{"EndsNow", nullptr, 0s, std::nullopt}, LockCase{"OneSecondLeft", nullptr, 1s, 1s},
                      LockCase{"FullDay", nullptr, 24h, 24h}, LockCase{"TwentyThreeHours", nullptr, 23h, 23h},
                      // the device clock was turned back two days after the lock was set
                      LockCase{"ClockTurnedBack", nullptr, 72h, 24h}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LockStart, LeavingTheResultLocksForOneDay) {
    engine::HeadlessRunner run;
    const auto now = engine::WallClock::UtcNow();
    const std::string stored = quabon::DailyLockFrom(now);
    EXPECT_EQ(Unpacked(stored), std::make_pair(now + 24h, 2u)) << "the UTC moment a day on, with the local kind";
    const auto end = quabon::DailyLockEnd(stored, now + 1s);
    ASSERT_TRUE(end);
    EXPECT_EQ(duration_cast<seconds>(*end - now), 24h);
}

// Sets TZ for the process (and back), so that the system clock's zone is the one given.
class ZoneOfTheProcess {
public:
    explicit ZoneOfTheProcess(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        Set(tz);
    }
    ~ZoneOfTheProcess() { old_ ? Set(old_->c_str()) : (unsetenv("TZ"), tzset()); }
    static void Set(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> old_;
};

// On the device's own clock: the zone changes between the lock's start and its reading, and the
// stored value and the end stay the same real moment.
TEST(LockZone, TheStoredLockIsUtcWhateverZoneTheProcessIsIn) {
    ZoneOfTheProcess zone("QAB-05");  // five hours ahead of UTC
    engine::Engine engine;            // on the system clock
    ASSERT_EQ(engine::WallClock::UtcOffset(), hours(5));
    // the stored form counts 100 ns ticks, so the moment read before is floored to a tick
    const auto before = floor<duration<std::int64_t, std::ratio<1, 10000000>>>(system_clock::now());
    const std::string stored = quabon::DailyLockFrom(engine::WallClock::UtcNow());
    const auto after = system_clock::now();
    const auto [moment, kind] = Unpacked(stored);
    EXPECT_EQ(kind, 2u);
    EXPECT_GE(moment, before + 24h) << "the ticks count UTC, not the wall time five hours ahead";
    EXPECT_LE(moment, after + 24h);

    ZoneOfTheProcess::Set("QAB+07");  // seven hours behind
    ASSERT_EQ(engine::WallClock::UtcOffset(), hours(-7));
    const auto end = quabon::DailyLockEnd(stored, engine::WallClock::UtcNow());
    ASSERT_TRUE(end);
    EXPECT_EQ(*end, moment);
}

struct FormatCase {
    long long seconds;
    const char* shown;
};
class CountdownFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CountdownFormat, HoursMinutesSecondsOfTheDay) {
    char text[16];
    quabon::DailyChallengeTimer::Format(GetParam().seconds, text, sizeof text);
    EXPECT_STREQ(text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Spans, CountdownFormat,
                         ::testing::Values(FormatCase{86399, "23:59:59"}, FormatCase{90000, "01:00:00"},
                                           FormatCase{59, "00:00:59"}, FormatCase{3661, "01:01:01"},
                                           FormatCase{36000 + 120 + 7, "10:02:07"}));

// The countdown on a screen object, its play object beside it.
class CountdownTest : public ::testing::Test {
protected:
    CountdownTest() {
        auto holder = engine::GameObject::Create("Holder");
        auto timer_go = engine::GameObject::Create("Timer");
        timer_go->transform()->SetParent(holder->transform(), false);
        play = engine::GameObject::Create("Play");
        play->transform()->SetParent(holder->transform(), false);
        play->SetActive(false);
        timer = timer_go->AddComponent<quabon::DailyChallengeTimer>();
        text = timer_go->AddComponent<ui::Text>();
        timer->timeText = text;
        timer->playButton = play;
    }
    void MoveClock(seconds by) { run.clock().SetUtcNow(run.clock().UtcNow() + by); }

    engine::HeadlessRunner run;
    engine::Ref<engine::GameObject> play;
    engine::Ref<quabon::DailyChallengeTimer> timer;
    engine::Ref<ui::Text> text;
};

TEST_F(CountdownTest, RunsDownThenShowsPlay) {
    timer->setLastTime(engine::WallClock::UtcNow() + 10s);
    run.Step();
    EXPECT_EQ(text->text(), "00:00:09");  // a frame has passed: 9.98 s left
    MoveClock(5s);
    run.Step();
    EXPECT_EQ(text->text(), "00:00:04");
    EXPECT_FALSE(play->activeSelf());
    MoveClock(5s);
    run.Step();
    EXPECT_TRUE(play->activeSelf());
    EXPECT_FALSE(timer->gameObject()->activeSelf());
    EXPECT_EQ(text->text(), "00:00:04");  // the last frame leaves the text alone
}

TEST_F(CountdownTest, ClockTurnedBackNeitherOpensNorFreezes) {
    timer->setLastTime(engine::WallClock::UtcNow() + 2h);
    run.Step();
    MoveClock(-72h);
    run.Step();
    run.Step();
    EXPECT_FALSE(play->activeSelf());
    EXPECT_EQ(text->text(), "23:59:59");  // held at one day from the jump
    MoveClock(23h);
    run.Step();
    EXPECT_EQ(text->text().substr(0, 2), "00");
    MoveClock(1h);
    run.Step();
    EXPECT_TRUE(play->activeSelf());
}

struct BadgeCase {
    const char* kind;
    int amount;
    const char* sprite;  // "" when the badge keeps what it had
    float width, textWidth;
};
class BadgeSizing : public ::testing::TestWithParam<BadgeCase> {
protected:
    engine::HeadlessRunner run;
};

TEST_P(BadgeSizing, PictureAndSizeByAmount) {
    const BadgeCase& c = GetParam();
    auto go = engine::GameObject::Create("Badge");
    auto image = go->AddComponent<ui::Image>();
    image->SetSprite("Before");
    go->transform()->SetSizeDelta({1, 1});
    auto text_go = engine::GameObject::Create("Text");
    text_go->transform()->SetParent(go->transform(), false);
    text_go->transform()->SetSizeDelta({2, 2});
    auto text = text_go->AddComponent<ui::Text>();
    quabon::SetDems(c.amount, image.get(), text.get(), c.kind, {"G0", "G1", "G2", "G3"});
    if (std::string(c.sprite).empty()) {
        EXPECT_EQ(image->sprite().name, "Before");
        EXPECT_EQ(go->transform()->sizeDelta().x, 1);
        EXPECT_EQ(text_go->transform()->sizeDelta().x, 2);
        return;
    }
    EXPECT_EQ(image->sprite().name, c.sprite);
    EXPECT_EQ(go->transform()->sizeDelta().x, c.width);
    EXPECT_EQ(go->transform()->sizeDelta().y, 146);
    EXPECT_EQ(text_go->transform()->sizeDelta().x, c.textWidth);
    EXPECT_EQ(text_go->transform()->sizeDelta().y, 136);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadgeSizing,
    ::testing::Values(BadgeCase{"A", 1, "G0", 133, 123}, BadgeCase{"A", 9, "G0", 133, 123},
                      BadgeCase{"A", 10, "G1", 159, 149}, BadgeCase{"A", 99, "G1", 159, 149},
                      BadgeCase{"A", 100, "G2", 205, 195}, BadgeCase{"A", 999, "G2", 205, 195},
                      BadgeCase{"A", 1000, "G3", 247, 237}, BadgeCase{"G", 9, "G1", 159, 149},
                      BadgeCase{"G", 50, "G2", 205, 195}, BadgeCase{"G", 100, "G3", 247, 237},
                      BadgeCase{"G", 999, "G3", 247, 237}, BadgeCase{"G", 1000, "", 0, 0},
                      BadgeCase{"G", 4000, "", 0, 0}, BadgeCase{"B", 5, "", 0, 0}, BadgeCase{"", 5, "", 0, 0}));

// Closing the milestone view or the first daily tutorial stops only their own animation: a tween
// of another screen running then still reaches its end and its callback.
template <typename T>
class OwnTweensOnly : public ::testing::Test {};
using Components = ::testing::Types<quabon::Wavescript, quabon::FirstDailyChallengeArrows>;
TYPED_TEST_SUITE(OwnTweensOnly, Components);

TYPED_TEST(OwnTweensOnly, DisablingLeavesOtherTweensRunning) {
    engine::HeadlessRunner run;
    auto go = engine::GameObject::Create("Component");
    go->AddComponent<TypeParam>();
    run.Step();
    auto other = engine::GameObject::Create("Other");
    bool finished = false;
    engine::Tweens::MoveX(other->transform(), 100, 0.5f).OnComplete([&] { finished = true; });
    run.Step();
    go->SetActive(false);
    run.RunSeconds(1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(other->transform()->position().x, 100);
}

}  // namespace
