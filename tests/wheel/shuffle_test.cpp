/*
 * Checks that the shuffle button moves a random number of letters round by one place and locks the
 * wheel's shuffle while they move. The tests record the button places, click, let the moves run
 * out and compare the places by index. They also cover clicks that must be ignored and animations
 * of other objects that a shuffle must leave running.
 */
#include <algorithm>
#include <set>

#include "wheel_fixture.h"

namespace wheeltest {
namespace {

using Shuffling = WheelTest;

// Keeps the order of the given letters, so index j is the same button before and after a shuffle.
std::vector<Vector2> ButtonPlaces(const std::vector<Ref<Letter>>& letters) {
    std::vector<Vector2> out;
    for (auto& l : letters) out.emplace_back(l->button()->position());
    return out;
}

bool SamePlace(Vector2 a, Vector2 b) { return Vector2::Distance(a, b) < 0.01f; }

TEST_F(Shuffling, MovesTheFirstKButtonsOnePlaceWithKFromTwoToAllAndUnlocksWhenTheLastMoveEnds) {
    Spawn({"p", "l", "a", "n", "e", "t"});
    std::set<int> moved_counts;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // A fixed seed makes each round repeatable, and the seed in the failure message is enough
        // to replay it.
        engine::Random::InitState(seed);
        auto ls = letters();
        auto before = ButtonPlaces(ls);
        wheel.shuffleButton->onClick().Invoke();
        EXPECT_FALSE(wheel.spawner->shufflable);
        const int k = wheel.spawner->Random_Moved_Button_Number;
        moved_counts.insert(k);
        ASSERT_GE(k, 2);
        ASSERT_LE(k, 6);

        // A click while it runs does nothing.
        run.RunSeconds(0.25);
        wheel.shuffleButton->onClick().Invoke();
        // An ignored click must not draw a new count either, since the running moves were set up
        // with the old one.
        EXPECT_EQ(wheel.spawner->Random_Moved_Button_Number, k);

        run.RunSeconds(0.3);
        EXPECT_TRUE(wheel.spawner->shufflable);
        EXPECT_TRUE(Letter::Clickable);
        auto after = ButtonPlaces(ls);
        for (int j = 0; j < 6; ++j) {
            // The first k buttons each take the next one's place and the last of them takes the
            // first's. With k = 3, button 0 goes to place 1, 1 to 2 and 2 to 0, while 3, 4 and 5
            // stay.
            Vector2 expected = j >= k ? before[j] : before[j + 1 < k ? j + 1 : 0];
            EXPECT_TRUE(SamePlace(after[j], expected)) << "seed " << seed << " button " << j;
            EXPECT_NEAR(ls[j]->button()->GetChild(0)->rotationZ(), 0, 0.01f) << "upright";
        }
        // The points moved with their buttons and mark the new places.
        auto points = GameObject::FindGameObjectsWithTag("Letter_Point");
        for (int j = 0; j < 6; ++j) EXPECT_TRUE(SamePlace(Vector2(points[j]->transform()->position()), after[j]));
    }
    // Both ends of the range must turn up within the 40 seeds, which a draw that is one short at
    // either end would fail.
    EXPECT_TRUE(moved_counts.count(2));
    EXPECT_TRUE(moved_counts.count(6));
}

TEST_F(Shuffling, DoesNothingWhileNotShufflable) {
    Spawn({"c", "a", "t"});
    auto before = ButtonPlaces(letters());
    wheel.spawner->shufflable = false;  // an ability is running
    wheel.shuffleButton->onClick().Invoke();
    run.RunSeconds(0.6);
    auto after = ButtonPlaces(letters());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(SamePlace(before[i], after[i]));
    // An ignored click must not release a lock that something else holds.
    EXPECT_FALSE(wheel.spawner->shufflable);
}

TEST_F(Shuffling, StopsOnlyItsOwnMovesSoOtherComponentsTweensAndCallbacksComplete) {
    Spawn({"c", "a", "t"});
    auto flying = GameObject::Create("Flying_Letter");
    auto coin = GameObject::Create("Coin");
    bool flight_landed = false, coin_paid = false, scaled_in = false;
    // The moves, the sequence and the delayed call all outlast the single step before the click,
    // so they are still running when the shuffle starts. The 0.6 seconds after it are enough for
    // each to finish.
    engine::Tweens::Move(flying->transform(), {500, 500, 0}, 0.4f).OnComplete([&] { flight_landed = true; });
    auto collect = engine::Tweens::Sequence();
    collect.Append(engine::Tweens::Scale(coin->transform(), 0.f, 0.3f));
    collect.AppendCallback([&] { coin_paid = true; });
    engine::Tweens::DelayedCall(0.2f, [&] { scaled_in = true; });
    wheel.spawner->Hide_Written_Word();

    run.Step();
    wheel.shuffleButton->onClick().Invoke();
    run.RunSeconds(0.6);
    EXPECT_TRUE(flight_landed);
    EXPECT_TRUE(coin_paid);
    EXPECT_TRUE(scaled_in);
    EXPECT_EQ(Vector2(flying->transform()->position()), Vector2(500, 500));
    // The box's own hide is not the shuffle's either: it still ends in the reset.
    EXPECT_FLOAT_EQ(wheel.box->localScale().x, 1);
    EXPECT_TRUE(wheel.spawner->shufflable);
}

}  // namespace
}  // namespace wheeltest
