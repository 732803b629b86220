/*
 * Plans the daily table: one LevelPlan per level, with figures that add up to fixed totals for the
 * whole table. Defaults come first, then the fixed levels, wheels and special rows, whose figures
 * are flagged so that later steps leave them alone. The remaining entries and extras are spread
 * over the other levels. Aim sizes and across counts follow because they depend on the entries,
 * and wheels are assigned last.
 */
#include <algorithm>
#include <set>

#include "tools/levelgen/fixed_levels.h"
#include "tools/levelgen/plans.h"

namespace quabon::levelgen {

namespace {

constexpr int kDailyLevels = 83;
constexpr int kDailyEntries = 1149;
constexpr int kDailyAcross = 596;
constexpr int kDailyExtras = 1447;
constexpr int kFullWordLevels = 31;
const std::set<int> kSixes{1, 2, 11, 14, 21, 79};
const std::set<int> kEights{16, 30, 36, 39, 47, 48, 49, 52, 59, 61, 62, 66, 70, 72, 74, 75, 77, 78, 81, 82};

// Rows the table sets apart: id, entries, extras, columns, rows (0 where free).
struct Telling {
    int id, entries, extras, cols, rows;
};
// In entries and extras -1 means free, while 0 is a real figure: level 2 must have no extras.
constexpr Telling kTelling[] = {{2, 11, 0, 8, 8}, {28, 20, -1, 0, 0}, {70, -1, 84, 13, 11}, {71, 9, -1, 0, 0},
                                {83, 15, 20, 11, 11}};

}  // namespace

std::vector<LevelPlan> PlanDaily(WheelPool& pool, uint64_t seed) {
    Rng rng(seed);
    std::vector<LevelPlan> levels(kDailyLevels);
    std::vector<bool> set_entries(kDailyLevels, false), set_extras(kDailyLevels, false);
    for (int id = 1; id <= kDailyLevels; ++id) {
        LevelPlan& plan = levels[id - 1];
        plan.table = Table::Daily;
        plan.id = id;
        // Derived from the id and not drawn from rng, so changing the random choices below leaves
        // each level's own seed as it was.
        plan.seed = LevelSeed(seed, id);
        plan.wheel_size = kSixes.count(id) ? 6 : kEights.count(id) ? 8 : 7;
        plan.max_word = plan.wheel_size;
        plan.max_extra_length = 8;
        plan.full_word = false;
        plan.min_cols = 8;
        plan.max_cols = 13;
        plan.min_rows = 8;
        plan.max_rows = 11;
        plan.size_rule = SizeRule::NotEightByEight;
    }
    for (const auto& fixed : FixedDailyLevels()) {
        LevelPlan& plan = levels[fixed.LevelID - 1];
        plan.verbatim = true;
        ApplyVerbatim(plan, fixed.LevelCharacters, fixed.GridWords, "", fixed.ExtraWords);
        // Both flags are set so that neither total can shift the figures of a level copied word
        // for word.
        set_entries[fixed.LevelID - 1] = set_extras[fixed.LevelID - 1] = true;
    }
    for (const FixedWheel& fixed : FixedDailyWheels()) levels[fixed.id - 1].wheel = fixed.wheel;
    for (const Telling& t : kTelling) {
        LevelPlan& plan = levels[t.id - 1];
        if (t.entries >= 0) {
            plan.entries = t.entries;
            set_entries[t.id - 1] = true;
        }
        if (t.extras >= 0) {
            plan.extras = t.extras;
            set_extras[t.id - 1] = true;
        }
        if (t.cols > 0) {
            plan.min_cols = plan.max_cols = t.cols;
            plan.min_rows = plan.max_rows = t.rows;
            // The general size rule goes together with the free range, since level 2 is pinned to
            // exactly 8 by 8.
            plan.size_rule = SizeRule::None;
        }
    }
    levels[1].max_word = 4;  // level 2: words of three and four letters only
    levels[1].grid_from_extra_list = true;

    // Entries: most levels 12 to 16, a few further out; 28 and 71 stay the extremes.
    std::vector<int> open;
    for (int i = 0; i < kDailyLevels; ++i) {
        if (!set_entries[i]) open.push_back(i);
    }
    const int outliers[] = {10, 11, 11, 17, 17, 18, 18, 19};
    std::vector<int> picked = PickSome(open, 8, rng);
    for (size_t k = 0; k < picked.size(); ++k) {
        levels[picked[k]].entries = outliers[k];
        set_entries[picked[k]] = true;
    }
    std::vector<int> values(kDailyLevels), lo(kDailyLevels, 12), hi(kDailyLevels, 16);
    std::vector<bool> adjustable(kDailyLevels);
    for (int i = 0; i < kDailyLevels; ++i) {
        adjustable[i] = !set_entries[i];
        values[i] = set_entries[i] ? levels[i].entries : rng.Between(12, 16);
    }
    // The eight outliers take 121 entries and the set levels 66, counting level 1's eleven grid
    // words. The other 70 levels share the remaining 962, about 13.7 each, which fits between 12
    // and 16.
    DistributeTotal(values, lo, hi, adjustable, kDailyEntries, rng);
    for (int i = 0; i < kDailyLevels; ++i) levels[i].entries = values[i];

    // Extras: more for wider wheels, adding up to the table's total.
    for (int i = 0; i < kDailyLevels; ++i) {
        // The starting values lie close to the goal: before the random shift, they and the set
        // figures come to 1465 against 1447. Level 70 keeps its 84 extras despite the limit of 50,
        // because it is not adjustable.
        const int base = levels[i].wheel_size == 6 ? 8 : levels[i].wheel_size == 7 ? 15 : 25;
        adjustable[i] = !set_extras[i];
        values[i] = set_extras[i] ? levels[i].extras : base + rng.Between(-3, 3);
        lo[i] = 1;
        hi[i] = levels[i].wheel_size == 6 ? 14 : levels[i].wheel_size == 7 ? 30 : 50;
    }
    DistributeTotal(values, lo, hi, adjustable, kDailyExtras, rng);
    for (int i = 0; i < kDailyLevels; ++i) levels[i].extras = values[i];

    // Levels whose longest word uses every tile; some on eight-letter wheels so
    // that eight-letter words appear.
    std::vector<int> eights, others;
    for (int i = 0; i < kDailyLevels; ++i) {
        // Levels with a given wheel are left out, as their letters are already decided.
        if (levels[i].verbatim || !levels[i].wheel.empty()) continue;
        (levels[i].wheel_size == 8 ? eights : others).push_back(i);
    }
    int full = 1;  // level 1's "hunter"
    // The count goes from 1 to 4 here, so the next line picks 27 more and the total reaches 31.
    for (int i : PickSome(eights, 3, rng)) levels[i].full_word = true, ++full;
    for (int i : PickSome(others, kFullWordLevels - full, rng)) levels[i].full_word = true;

    for (LevelPlan& plan : levels) {
        if (plan.min_cols != plan.max_cols) {
            // Steers larger crosswords toward larger grids: 15 entries aim for 9 + 6 / 3 = 11
            // columns and 8 + 6 / 4 = 9 rows, in whole-number division.
            plan.aim_cols = std::clamp(9 + (plan.entries - 9) / 3, 9, 12);
            plan.aim_rows = std::clamp(8 + (plan.entries - 9) / 4, 8, 10);
        } else {
            plan.aim_cols = plan.max_cols;
            plan.aim_rows = plan.max_rows;
        }
    }
    // These pointers refer into levels, so the vector must not grow while they are in use.
    std::vector<LevelPlan*> all;
    for (LevelPlan& plan : levels) all.push_back(&plan);
    AssignAcross(all, kDailyAcross, rng);
    AssignWheels(levels, pool, rng);
    return levels;
}

}  // namespace quabon::levelgen
