/*
 * Checks the daily levels, the milestone rewards and the choice of which daily level to play. The
 * first tests compare the filled tables with known content, and the manager test stores one level
 * by hand to see what is altered on the way in. The last test needs no table: it passes counters
 * to DailyLevelToPlay and looks at the ids that come back, seeding the random generator first so
 * that a run can be repeated.
 */
#include <set>

#include "daily/daily_level_choice.h"
#include "engine/math/random.h"
#include "tables_fixture.h"

namespace quabon::testing {
namespace {

using DailyTable = FilledTablesTest;

TEST_F(DailyTable, HoldsTheDailyLevelsInIdOrder) {
    ASSERT_TRUE(HoldsIdsInOrder(Daily().Levels, 83));

    const DailyChallengLevelController* first = Daily().GetDailyChallengeLevelByID(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->LevelCharacters, "nethur");
    EXPECT_EQ(first->ExtraWords, "ruth-tern-hurt-tuner-rut-rue-urn-runt-ret-hen-rune-turn-then-hue");
    EXPECT_EQ(first->GridWords,
              "her@0,0,6-hunter@1,1,2-tune@0,0,3-rent@1,3,2-ten@0,3,5-run@0,3,2-hunt@1,5,0-hut@0,5,0-true@1,7,0-"
              "net@1,5,5-the@0,5,7");
    EXPECT_EQ(first->GridWidth, 8);
    EXPECT_EQ(first->GridLength, 8);
    // Level 2 has no extra words, so an empty field must be kept as an empty text and not cost the
    // level its place.
    EXPECT_EQ(Daily().GetDailyChallengeLevelByID(2)->ExtraWords, "");
    EXPECT_EQ(Daily().GetDailyChallengeLevelByID(83)->LevelCharacters, "smugred");
    for (int missing : {0, 84, -1}) EXPECT_EQ(Daily().GetDailyChallengeLevelByID(missing), nullptr) << missing;
}

TEST_F(DailyTable, HoldsTheSeventeenMilestoneRowsInOrder) {
    const auto& rows = Daily().MileStoneRewards;
    // The size must hold before going on, because the code below indexes rows and expected with
    // the same i and reads rows[16] directly.
    ASSERT_EQ(rows.size(), 17u);
    for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i].MileStoneIndex, static_cast<int>(i) + 1);
    // From row 5 on each milestone needs 90 aliens more than the one before.
    for (std::size_t i = 5; i < rows.size(); ++i) EXPECT_EQ(rows[i].AlinesRequired - rows[i - 1].AlinesRequired, 90);

    // index, aliens required, coins, spins, hints, pointers, rockets, meteor showers
    const std::vector<Rewards> expected = {
        {1, 3, 50, 1, 1, 0, 0, 0},           {2, 10, 300, 1, 2, 0, 0, 0},       {3, 40, 350, 2, 0, 2, 0, 0},
        {4, 100, 400, 2, 1, 2, 0, 0},        {5, 150, 450, 2, 0, 3, 2, 0},      {6, 240, 450, 2, 5, 0, 5, 0},
        {7, 330, 750, 3, 5, 0, 7, 0},        {8, 420, 1000, 3, 8, 0, 0, 5},     {9, 510, 1350, 3, 10, 0, 0, 5},
        {10, 600, 1800, 4, 5, 0, 5, 5},      {11, 690, 2000, 4, 8, 0, 5, 5},    {12, 780, 2350, 4, 8, 8, 0, 5},
        {13, 870, 2750, 4, 10, 8, 0, 8},     {14, 960, 3000, 5, 10, 10, 0, 8},  {15, 1050, 3500, 5, 20, 10, 5, 10},
        {16, 1140, 3700, 6, 25, 10, 10, 10}, {17, 1230, 4000, 6, 30, 12, 12, 12},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i + 1;
    EXPECT_EQ(rows[16].ToString(), "Mile Stone: 17");

    // Milestones are looked up by their index, which starts at 1, so milestone 3 is the row at
    // position 2.
    EXPECT_EQ(Daily().GetMileStoneReward(3), &rows[2]);
    for (int missing : {0, 18}) EXPECT_EQ(Daily().GetMileStoneReward(missing), nullptr) << missing;
}

using DailyChallengeManagerTest = TablesTest;

TEST_F(DailyChallengeManagerTest, LowerCasesOnlyTheExtraWords) {
    // Width 8 and length 7 differ on purpose, so that exchanging them would fail the checks below.
    Daily().PlayDailyChallengeLevel(9, "NetHur", "Ruth-TERN", "Her@0,0,6", 8, 7);
    const DailyChallengLevelController& level = Daily().Levels.back();
    EXPECT_EQ(level.LevelID, 9);
    EXPECT_EQ(level.ExtraWords, "ruth-tern");
    EXPECT_EQ(level.LevelCharacters, "NetHur");
    EXPECT_EQ(level.GridWords, "Her@0,0,6");
    EXPECT_EQ(level.GridWidth, 8);
    EXPECT_EQ(level.GridLength, 7);
}

TEST(DailyLevelChoice, PlaysInOrderUpTo79ThenDrawsFrom1To79) {
    // Up to 79 the counter is itself the level id; 79 is the last value for which this holds.
    for (int counter : {1, 2, 78, 79}) EXPECT_EQ(DailyLevelToPlay(counter), counter);

    engine::Random::InitState(7);
    for (int counter : {80, 81, 500}) {
        std::set<int> drawn;
        // With 4000 draws over 79 levels, an even draw gives each level about 50 hits, so a level
        // that never appears points to a wrong range and not to bad luck.
        for (int press = 0; press < 4000; ++press) {
            const int id = DailyLevelToPlay(counter);
            ASSERT_GE(id, 1) << "a draw of 0 would start no level";
            ASSERT_LE(id, 79) << "levels 80 to 83 are never chosen";
            drawn.insert(id);
        }
        EXPECT_EQ(drawn.size(), 79u) << counter;  // every level of 1 to 79 comes up
    }
}

}  // namespace
}  // namespace quabon::testing
