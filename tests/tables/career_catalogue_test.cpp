/*
 * Checks the career levels in two ways: the filled catalogue against known content, and the
 * manager's own storing rules on a table that starts without the catalogue. FilledTablesTest loads
 * the committed files before each test, while TablesTest only creates the holders, so tests on it
 * add their levels through PlayCareerLevel. Both kinds read back through Levels or
 * GetCareerLevelByID, which hands out pointers into that same table.
 */
#include "tables_fixture.h"

namespace quabon::testing {
namespace {

using CareerCatalogue = FilledTablesTest;

TEST_F(CareerCatalogue, HoldsEveryLevelInIdOrderOnContiguousPlanets) {
    const auto& levels = Career().Levels;
    ASSERT_TRUE(HoldsIdsInOrder(levels, 1035));
    int planet = 1;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Planets follow each other in ClassID order, never coming back.
        ASSERT_TRUE(levels[i].ClassID == planet || levels[i].ClassID == planet + 1) << levels[i].ToString();
        // The planet number can rise by at most one per level, so ending at 8 also proves that
        // none of planets 2 to 8 was skipped. After a level of planet 2, for example, only 2 or 3
        // is accepted.
        planet = levels[i].ClassID;
    }
    EXPECT_EQ(planet, 8);
}

TEST_F(CareerCatalogue, KeepsTheRecordsAsStored) {
    // The samples include the first and last level, with empty and filled extra and bonus words.
    // Level 1035 is 11 wide and 10 long, so a swap of the two sizes would show there.
    const struct {
        int id, classId;
        const char *chars, *extra, *bonus, *grid;
        int width, length;
    } records[] = {
        {1, 1, "cat", "", "", "act@0,0,1-cat@1,0,0", 3, 3},
        {5, 1, "deal", "lad-lea", "", "led@0,1,3-deal@1,1,0-lead@0,0,1", 4, 4},
        {6, 1, "part", "pat-par-tarp-art", "tap", "rap@0,2,1-trap@1,2,0-rat@0,0,0-part@1,4,1-tap@1,0,2", 5, 5},
        {1035, 8, "rkefcel", "elk-creek-eel-elf", "leek",
         "fleck@0,5,1-clerk@1,6,0-reef@0,6,3-reek@0,3,4-lee@1,4,2-freckle@1,9,3-free@0,7,5-flee@0,6,9-feel@0,1,2-"
         "fee@1,2,1-reel@1,3,4-creel@0,0,6-leek@0,0,9",
         11, 10},
    };
    for (const auto& want : records) {
        const CareerLevelController* got = Career().GetCareerLevelByID(want.id);
        // Stops the test before the pointer is used, as an unknown id gives null.
        ASSERT_NE(got, nullptr) << want.id;
        EXPECT_EQ(got->ClassID, want.classId) << want.id;
        EXPECT_EQ(got->LevelCharacters, want.chars) << want.id;
        EXPECT_EQ(got->ExtraWords, want.extra) << want.id;
        EXPECT_EQ(got->BonusWord, want.bonus) << want.id;
        EXPECT_EQ(got->GridWords, want.grid) << want.id;
        EXPECT_EQ(got->GridWidth, want.width) << want.id;
        EXPECT_EQ(got->GridLength, want.length) << want.id;
    }
}

TEST_F(CareerCatalogue, LooksUpByIdAndFindsNothingOutsideTheCatalogue) {
    // Comparing addresses shows that the lookup returns the stored record itself and not a copy.
    EXPECT_EQ(Career().GetCareerLevelByID(1), &Career().Levels.front());
    EXPECT_EQ(Career().GetCareerLevelByID(1035), &Career().Levels.back());
    for (int missing : {0, -1, 1036}) EXPECT_EQ(Career().GetCareerLevelByID(missing), nullptr) << missing;
}

using CareerLevelsManagerTest = TablesTest;

TEST_F(CareerLevelsManagerTest, LowerCasesOnlyTheExtraWords) {
    // Every text argument has capitals, so the checks below tell which ones are changed: "Eat-TEA"
    // becomes "eat-tea", the others keep their case.
    Career().PlayCareerLevel(7, 1, "AtKe", "Eat-TEA", "Tea", "take@1,2,0-Tea@0,0,0", 4, 3);
    const CareerLevelController& level = Career().Levels.back();
    EXPECT_EQ(level.ExtraWords, "eat-tea");
    EXPECT_EQ(level.BonusWord, "Tea");
    EXPECT_EQ(level.LevelCharacters, "AtKe");
    EXPECT_EQ(level.GridWords, "take@1,2,0-Tea@0,0,0");
    EXPECT_EQ(level.GridWidth, 4);
    EXPECT_EQ(level.GridLength, 3);
}

TEST_F(CareerLevelsManagerTest, RecordsStayPutWhileTheTableGrows) {
    Career().PlayCareerLevel(1, 1, "cat", "", "", "act@0,0,1-cat@1,0,0", 3, 3);
    const CareerLevelController* first = Career().GetCareerLevelByID(1);
    // Callers may hold a level pointer while more levels are added. A container that moves its
    // elements as it grows, like std::vector, would leave first dangling here.
    for (int id = 2; id <= 2000; ++id) Career().PlayCareerLevel(id, 1, "cat", "", "", "", 3, 3);
    EXPECT_EQ(Career().GetCareerLevelByID(1), first);
    EXPECT_EQ(first->LevelCharacters, "cat");
}

}  // namespace
}  // namespace quabon::testing
