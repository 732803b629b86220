#include "tables_fixture.h"

namespace quabon::testing {
namespace {

using TableFiles = TablesTest;

// A missing file, a damaged row and a file without a needed column: each is logged, the rest loads.
TEST_F(TableFiles, DamagedOrMissingFilesLeaveWhatCouldBeRead) {
    UseAssets(SourcePath("tests/tables/fixtures/damaged"));
    LogCapture log;
    FillAll();

    ASSERT_EQ(Career().Levels.size(), 2u);
    EXPECT_EQ(Career().Levels[0].LevelCharacters, "cat");
    EXPECT_EQ(Career().Levels[1].LevelID, 3);
    EXPECT_TRUE(Daily().Levels.empty());
    EXPECT_TRUE(Online().Levels.empty());
    EXPECT_EQ(Daily().MileStoneRewards.size(), 17u);  // built in, not read from a file

    EXPECT_TRUE(log.Mentions("career.tsv: line 3")) << "the damaged row is named";
    EXPECT_TRUE(log.Mentions("daily.tsv not read"));
    EXPECT_TRUE(log.Mentions("online.tsv: missing column GridWords"));
    EXPECT_TRUE(log.Mentions("online.tsv: 0 levels read, 356 expected"));
}

TEST(TableFilling, WithoutHoldersFillsNothingAndSaysSo) {
    engine::HeadlessRunner run;
    LogCapture log;
    FillAll();
    EXPECT_FALSE(CareerLevelsManager::Instance);
    EXPECT_TRUE(log.Mentions("no CareerLevelsManager"));
    EXPECT_TRUE(log.Mentions("no DailyChallengeManager"));
    EXPECT_TRUE(log.Mentions("no OnlineLevelsManager"));
}

}  // namespace
}  // namespace quabon::testing
