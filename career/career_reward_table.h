#pragma once

#include <string>
#include <string_view>

#include "career/career_level_reward_pop_up.h"
#include "engine/math/vector.h"

namespace quabon {

class GameManagerScript;

// What a career popup of one kind pays, and where its coin and star restart between flights.
struct CareerReward {
    int coins = 0;
    engine::Vector3 coinPos;
    int stars = 0;
    engine::Vector3 starPos;
    bool drawsAbility = false;  // an ability or a spin card
};

CareerReward RewardFor(CareerLevelRewardPopUp::PopUpType type);

// The planet key of a planet's last level (55 "Mercury" ... 835 "Uranus"), or empty.
std::string_view PlanetKeyOfLastLevel(int levelID);

// The Popup_Index for a career level about to be played as a first win: 0 when the catalogue has
// no such level.
int PopupIndexForCareerLevel(int levelID);

// The reward code drawn for a tenth, planet or galaxy level: level 20 always gets the spin card
// ("s"); any other level draws one of "b", "s", "p", "h", "r" uniformly.
char DrawRewardCode(int levelID);
// "bee", "spinner", "pointer", "hint" or "rocket" for a code; empty for any other.
std::string RewardNameOfCode(char code);

// Credits one drawn reward to the profile; an unknown name changes nothing.
void AddAbilityToPlayer(GameManagerScript& gm, const std::string& abilityName);

}  // namespace quabon
