#include "board_fixture.h"

namespace boardtest {
namespace {

// Plays every level through the wheel, one word after another, in one living board, as the reward
// popup hands the next level over. A word per frame and big frames keep it quick; every pointer
// event, flight and reveal still runs.
class CataloguePlayTest : public BoardTest {
protected:
    template <typename Level, typename Load>
    void PlayAll(const std::vector<Level>& levels, const char* table, Load load) {
        run.SetFrameSeconds(0.25);
        for (const auto& level : levels) {
            SCOPED_TRACE(std::string(table) + " level " + std::to_string(level.LevelID));
            ClearWheel();
            load(level);
            std::vector<std::string> words;
            for (const auto& w : board().wordsInTheGrid) words.push_back(w.word);
            for (const auto& w : words) Spell(w, Pace::OneFrame);
            Wait(0.5);
            ASSERT_TRUE(board().levelCompleted()) << board().Visible_Buttons.size() << " cells still hidden";
        }
    }
};

TEST_F(CataloguePlayTest, EveryCareerLevelCompletes) {
    gm->Current_Level = 2000;  // past every first-play guide and gift
    PlayAll(CareerLevels(), "career", [&](const auto& level) { PlayCareer(level.LevelID, true); });
}

TEST_F(CataloguePlayTest, EveryDailyLevelCompletes) {
    gm->DailyChallengeLevelID = 0;  // no saved progress applies
    gm->CurrentMilestoneIndex = 2;  // past the first milestone's guide, which covers the wheel
    PlayAll(DailyLevels(), "daily", [&](const auto& level) { PlayDaily(level); });
}

}  // namespace
}  // namespace boardtest
