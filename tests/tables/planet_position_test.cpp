#include "career/planet_position.h"

#include "career/planet_names.h"
#include "tables_fixture.h"

namespace quabon::testing {
namespace {

using PopUpType = CareerLevelRewardPopUp::PopUpType;

TEST(PlanetPosition, ClassifiesPlanetEndsTenthLevelsAndTheGalaxyEnd) {
    const struct {
        int level, planet;
        PopUpType type;
        int popupIndex;
    } cases[] = {
        {10, 1, PopUpType::TenLevel, 3},
        {65, 2, PopUpType::TenLevel, 3},
        {140, 3, PopUpType::TenLevel, 3},
        {845, 8, PopUpType::TenLevel, 3},
        {55, 1, PopUpType::PlanetLevel, 4},
        {130, 2, PopUpType::PlanetLevel, 4},
        {240, 3, PopUpType::PlanetLevel, 4},
        {835, 7, PopUpType::PlanetLevel, 4},
        {1035, 8, PopUpType::GalaxyLevel, 5},
        {1, 1, PopUpType::NormalLevel, 2},
        {56, 2, PopUpType::NormalLevel, 2},
        {66, 2, PopUpType::NormalLevel, 2},
        {60, 2, PopUpType::NormalLevel, 2},
        {1034, 8, PopUpType::NormalLevel, 2},
        // A planet outside 2 to 8 counts its tenth levels as the first planet does.
        {30, 0, PopUpType::TenLevel, 3},
        {65, 9, PopUpType::NormalLevel, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlanetPosition(c.level, c.planet), c.type) << c.level;
        EXPECT_EQ(FirstWinPopupIndex(PlanetPosition(c.level, c.planet)), c.popupIndex) << c.level;
    }
    // Ends that also satisfy the tenth rule, and ends that do not.
    const struct {
        int level, planet;
        bool tenth;
    } ends[] = {{240, 3, true},  {360, 4, true}, {635, 6, true},  {835, 7, true},
                {1035, 8, true}, {55, 1, false}, {130, 2, false}, {485, 5, false}};
    for (const auto& end : ends) EXPECT_EQ(IsTenLevel(end.level, end.planet), end.tenth) << end.level;
}

TEST(PlanetNames, NameEachPlanetAndNothingElse) {
    EXPECT_EQ(PlanetName(1), "Mercury");
    EXPECT_EQ(PlanetName(3), "Earth");
    EXPECT_EQ(PlanetName(8), "Neptune");
    for (int outside : {0, 9, -1}) EXPECT_EQ(PlanetName(outside), "") << outside;
}

using CataloguePlanetPositions = FilledTablesTest;

// The rules and the content agree: the planet ends are exactly the last levels of planets 1 to 7,
// and each planet has a tenth level every ten levels from its start.
TEST_F(CataloguePlanetPositions, MatchThePlanetsOfTheCatalogue) {
    const auto& levels = Career().Levels;
    int tenth_levels[9] = {};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const CareerLevelController& level = levels[i];
        const bool last_of_planet = i + 1 == levels.size() || levels[i + 1].ClassID != level.ClassID;
        const PopUpType type = PlanetPosition(level);
        if (level.LevelID == 1035) {
            EXPECT_EQ(type, PopUpType::GalaxyLevel);
        } else {
            EXPECT_EQ(type == PopUpType::PlanetLevel, last_of_planet) << level.LevelID;
        }
        if (IsTenLevel(level.LevelID, level.ClassID)) ++tenth_levels[level.ClassID];
    }
    // Levels per planet: 55, 75, 110, 120, 125, 150, 200, 200.
    const int expected[9] = {0, 5, 7, 11, 12, 12, 15, 20, 20};
    for (int planet = 1; planet <= 8; ++planet) EXPECT_EQ(tenth_levels[planet], expected[planet]) << planet;
}

}  // namespace
}  // namespace quabon::testing
