/*
 * Holds the fixed pay table of the career popups and the rules that pick a popup and a prize. A
 * drawn prize passes through three steps: DrawRewardCode gives a letter, RewardNameOfCode turns it
 * into a word, and AddAbilityToPlayer raises the counter for that word. The letters and words must
 * therefore stay the same in all three. No state is kept here.
 */
#include "career/career_reward_table.h"

#include <array>
#include <utility>

#include "app/game_manager_script.h"
#include "career/career_levels_manager.h"
#include "career/planet_position.h"
#include "engine/math/random.h"

namespace quabon {

CareerReward RewardFor(CareerLevelRewardPopUp::PopUpType type) {
    using Type = CareerLevelRewardPopUp::PopUpType;
    // A value outside the five kinds falls through to the default CareerReward: no coins, no
    // stars, no draw.
    switch (type) {
        case Type::AlreadyPlayed: return {0, {0, 0, 0}, 3, {2, 15, 0}, false};
        case Type::NormalLevel: return {5, {309, 76, 0}, 1, {-285, 115, 0}, false};
        case Type::TenLevel: return {10, {350, 0, 0}, 2, {0, 0, 0}, true};
        case Type::PlanetLevel: return {25, {404, 26, 0}, 3, {2, 15, 0}, true};
        case Type::GalaxyLevel: return {35, {404, 26, 0}, 3, {2, 15, 0}, true};
    }
    return {};
}

std::string_view PlanetKeyOfLastLevel(int levelID) {
    static constexpr std::array<std::pair<int, std::string_view>, 7> kKeys{{
        {55, "Mercury"}, {130, "Venus"}, {240, "Earth"}, {360, "Mars"},
        {485, "Jupiter"}, {635, "Saturn"}, {835, "Uranus"},
    }};
    // The match is exact: 55 gives "Mercury", while 54 and 56 give an empty view.
    for (const auto& [level, key] : kKeys)
        if (level == levelID) return key;
    return {};
}

int PopupIndexForCareerLevel(int levelID) {
    const auto manager = CareerLevelsManager::Instance;
    const auto* level = manager ? manager->GetCareerLevelByID(levelID) : nullptr;
    if (!level) return 0;
    return FirstWinPopupIndex(PlanetPosition(*level));
}

char DrawRewardCode(int levelID) {
    static constexpr std::array<char, 5> kCodes{'b', 's', 'p', 'h', 'r'};
    if (levelID == 20) return 's';
    // The index must stay within 0..4, so the bound changes together with the array.
    return kCodes[static_cast<size_t>(engine::Random::Range(0, 5))];
}

std::string RewardNameOfCode(char code) {
    switch (code) {
        case 'b': return "bee";
        case 's': return "spinner";
        case 'p': return "pointer";
        case 'h': return "hint";
        case 'r': return "rocket";
        default: return {};
    }
}

void AddAbilityToPlayer(GameManagerScript& gm, const std::string& abilityName) {
    if (abilityName == "bee") {
        gm.beesCount += 1;
    } else if (abilityName == "spinner") {
        // Only this prize also calls SetSpin, after the count is raised.
        gm.spinerCount += 1;
        gm.SetSpin();
    } else if (abilityName == "pointer") {
        gm.pointerCount += 1;
    } else if (abilityName == "hint") {
        gm.hintsCount += 1;
    } else if (abilityName == "rocket") {
        gm.rocketsCount += 1;
    }
}

}  // namespace quabon
