/*
 * Sorts a career level into galaxy end, planet end, tenth or normal level from fixed tables. The
 * tests run from the rarest kind to the plainest, and the first match decides.
 */
#include "career/planet_position.h"

#include <algorithm>
#include <array>

namespace quabon {

namespace {

constexpr std::array<int, 7> kPlanetEnds{55, 130, 240, 360, 485, 635, 835};

// Minus the first level of planets 2 to 8.
constexpr std::array<int, 7> kPlanetOffsets{-56, -131, -241, -361, -486, -636, -836};

}  // namespace

bool IsPlanetLevel(int levelID) {
    return std::find(kPlanetEnds.begin(), kPlanetEnds.end(), levelID) != kPlanetEnds.end();
}

bool IsTenLevel(int levelID, int classID) {
    // k + 1 turns the level into its place on the planet: level 65 of planet 2 gives 65 - 56 + 1 =
    // 10, a tenth level. For the first planet k is -1 and the level number counts as it is.
    const int k = classID >= 2 && classID <= 8 ? kPlanetOffsets[classID - 2] : -1;
    return (levelID + k + 1) % 10 == 0;
}

CareerLevelRewardPopUp::PopUpType PlanetPosition(int levelID, int classID) {
    using PopUpType = CareerLevelRewardPopUp::PopUpType;
    if (levelID == kGalaxyLevel) return PopUpType::GalaxyLevel;
    if (IsPlanetLevel(levelID)) return PopUpType::PlanetLevel;
    if (IsTenLevel(levelID, classID)) return PopUpType::TenLevel;
    return PopUpType::NormalLevel;
}

CareerLevelRewardPopUp::PopUpType PlanetPosition(const crossword::CareerLevelController& level) {
    return PlanetPosition(level.LevelID, level.ClassID);
}

int FirstWinPopupIndex(CareerLevelRewardPopUp::PopUpType type) { return static_cast<int>(type) + 1; }

}  // namespace quabon
