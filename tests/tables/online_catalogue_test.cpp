/*
 * Checks the online levels: their content, their grouping by number of wheel letters, and the
 * random draw from one such group. LevelsWithWheel and DrawLevelWithWheel must agree on the
 * groups, so the draw test expects as many different levels as the grouping test counts. The last
 * test adds a single level by hand to see how its letters are counted.
 */
#include <set>

#include "engine/math/random.h"
#include "tables_fixture.h"

namespace quabon::testing {
namespace {

using OnlineCatalogue = FilledTablesTest;

TEST_F(OnlineCatalogue, HoldsTheOnlineLevelsInIdOrder) {
    ASSERT_TRUE(HoldsIdsInOrder(Online().Levels, 356));

    const OnlineLevelController* first = Online().GetOnlineLevelByID(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->LevelCharacters, "mosta");
    EXPECT_EQ(first->GridWords,
              "oat@0,3,4-mast@1,5,1-atoms@1,3,2-mat@0,5,1-most@0,1,6-soma@0,0,2-stoma@1,1,0-atom@1,7,0");
    EXPECT_EQ(first->GridWidth, 8);
    EXPECT_EQ(first->GridLength, 7);
    for (int missing : {0, 357}) EXPECT_EQ(Online().GetOnlineLevelByID(missing), nullptr) << missing;
}

TEST_F(OnlineCatalogue, GroupsLevelsByWheelSize) {
    // The four filled groups add up to the whole catalogue, 136 + 115 + 55 + 50 = 356, so no level
    // falls outside them.
    const struct {
        int letters;
        std::size_t levels;
    } sizes[] = {{5, 136}, {6, 115}, {7, 55}, {8, 50}, {4, 0}, {9, 0}};
    for (const auto& size : sizes)
        EXPECT_EQ(Online().LevelsWithWheel(size.letters).size(), size.levels) << size.letters;
}

TEST_F(OnlineCatalogue, DrawsAnyLevelOfTheWheelSize) {
    engine::Random::InitState(11);
    std::set<int> drawn;
    // An even draw brings up each of the 50 levels about 60 times, enough to reach them all.
    for (int draw = 0; draw < 3000; ++draw) {
        const OnlineLevelController* level = Online().DrawLevelWithWheel(8);
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->LevelCharacters.size(), 8u);
        drawn.insert(level->LevelID);
    }
    EXPECT_EQ(drawn.size(), 50u);  // the first and the last of them included
    // A wheel size without levels gives null, which callers have to check for.
    EXPECT_EQ(Online().DrawLevelWithWheel(4), nullptr);
}

using OnlineLevelsManagerTest = TablesTest;

TEST_F(OnlineLevelsManagerTest, StoresEveryValueUnchangedAndCountsTheWheelTrimmed) {
    // The stored text keeps its blank and tab and is 7 characters long, but it counts as a wheel
    // of 5. As the only level of that size, it is the one the draw must return.
    Online().PlayOnlineLevel(4, " Mosta\t", "Oat@0,3,4", 8, 7);
    const OnlineLevelController& level = Online().Levels.back();
    EXPECT_EQ(level.LevelID, 4);
    EXPECT_EQ(level.LevelCharacters, " Mosta\t");
    EXPECT_EQ(level.GridWords, "Oat@0,3,4");
    EXPECT_EQ(level.GridWidth, 8);  // columns come before rows
    EXPECT_EQ(level.GridLength, 7);
    EXPECT_EQ(Online().LevelsWithWheel(5).size(), 1u);
    EXPECT_EQ(Online().DrawLevelWithWheel(5), &level);
}

}  // namespace
}  // namespace quabon::testing
