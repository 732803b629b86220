#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/level_plan.h"
#include "tools/levelgen/plan_helpers.h"

namespace quabon::levelgen {

std::vector<LevelPlan> PlanCareer(WheelPool& pool, uint64_t seed);
std::vector<LevelPlan> PlanDaily(WheelPool& pool, uint64_t seed);
std::vector<LevelPlan> PlanOnline(WheelPool& pool, uint64_t seed);

// Copies the counts of a record that is written out as given into its plan.
void ApplyVerbatim(LevelPlan& plan, const std::string& wheel, const std::string& grid_words,
                   const std::string& bonus_word, const std::string& extra_words);

// Hands out wheels, the most demanding levels first so that the rich wheels go
// where they are needed. Levels with a fixed wheel keep it.
void AssignWheels(std::vector<LevelPlan>& levels, WheelPool& pool, Rng& rng);

}  // namespace quabon::levelgen
