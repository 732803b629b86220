/*
 * Turns one seed into a plan for each of the 1035 career levels: wheel size, entry count, bonus
 * flag, extra-word target and grid bounds. PlanCareer drives the helpers, which write into one
 * shared vector where a level sits at index id - 1. Data flows forward: wheel sizes bound the
 * entry counts, and entry counts decide the bonus candidates and grid aims. The draws here share
 * one generator, so adding, removing or reordering one changes those after it for the same seed.
 */
#include <algorithm>
#include <stdexcept>

#include "tools/levelgen/fixed_levels.h"
#include "tools/levelgen/plan_helpers.h"
#include "tools/levelgen/plans.h"

namespace quabon::levelgen {

namespace {

struct PlanetShape {
    int first, last;
    int entries_lo, entries_hi, entries_total;
    int max_word, max_extras, bonus;
    int cols_lo, cols_hi, rows_lo, rows_hi;
};

// Per planet: its levels, entry range and total (the mean times the count),
// longest word, most extras, bonus levels and grid size range.
constexpr PlanetShape kPlanets[8] = {
    {1, 55, 2, 11, 365, 5, 20, 15, 3, 10, 3, 9},
    {56, 130, 5, 13, 671, 6, 39, 26, 5, 12, 5, 11},
    {131, 240, 6, 19, 1092, 6, 39, 52, 7, 12, 5, 11},
    {241, 360, 5, 14, 1178, 6, 25, 24, 6, 12, 5, 11},
    {361, 485, 7, 17, 1440, 6, 36, 50, 7, 13, 6, 11},
    {486, 635, 7, 14, 1578, 7, 62, 74, 7, 12, 6, 11},
    {636, 835, 7, 19, 2540, 7, 81, 72, 8, 13, 7, 12},
    {836, 1035, 7, 19, 2660, 7, 108, 88, 7, 13, 7, 11},
};

constexpr int kCareerLevels = 1035;
// The planets' entry totals add up to 11524, so 5880 across leaves 5644 down, the figures the
// career validator expects.
constexpr int kCareerAcross = 5880;
constexpr int kZeroExtraLevels = 32;
// Lies on planet 8, at index 969 - 836 = 133 of its sizes.
constexpr int kMostExtrasLevel = 969;

// Six-letter wheels outside Venus, Mars and Jupiter, which are all six (Venus
// after its five-letter start); the rest are seven, bar Neptune's three eights.
constexpr int kSixes[8] = {0, 49, 50, 120, 125, 40, 30, 30};
constexpr int kFives[8] = {43, 26, 0, 0, 0, 0, 0, 0};
constexpr int kEights = 3;

// Each planet needs a wheel whose cap reaches its entries_hi, or PlanEntries has no level to put
// at the top: planet 1 reaches 11 with five letters, planet 5 reaches 17 with six.
int EntryCap(int wheel_size, int planet) {
    switch (wheel_size) {
        case 3: return 3;
        case 4: return 5;
        case 5: return planet == 1 ? 11 : 10;
        case 6: return 17;
        default: return 19;
    }
}

// Rounds to the nearest whole number, given hi >= lo: from 4 to 11 at 0.35, 2.45 + 0.5 truncates
// to 2 and gives 6.
int Interpolate(int lo, int hi, double f) {
    f = std::clamp(f, 0.0, 1.0);
    return lo + static_cast<int>(f * (hi - lo) + 0.5);
}

// Planets 1 and 2 grow in id order; from planet 3 the count of each size is exact and only the
// places are shuffled. Verbatim levels are overwritten too, so the caller puts their sizes back.
void PlanWheels(std::vector<LevelPlan>& levels, const PlanetShape& shape, int planet, Rng& rng) {
    const int count = shape.last - shape.first + 1;
    std::vector<int> sizes;
    if (planet == 1) {
        for (int id = shape.first; id <= shape.last; ++id) sizes.push_back(id <= 4 ? 3 : id <= 12 ? 4 : 5);
    } else if (planet == 2) {
        sizes.assign(kFives[1], 5);
        sizes.resize(count, 6);
    } else {
        // Each resize pads with a larger size: planet 8 gets 30 sixes, sevens up to 197 and eights
        // up to 200. On planets 4 and 5 the sixes already fill the planet.
        sizes.assign(kSixes[planet - 1], 6);
        const int eights = planet == 8 ? kEights : 0;
        sizes.resize(count - eights, 7);
        sizes.resize(count, 8);
        rng.Shuffle(sizes);
        if (planet == 8) {
            // The last level keeps its own seven-letter wheel; the richest extras go on an eight.
            auto& last = sizes[kCareerLevels - shape.first];
            auto& most = sizes[kMostExtrasLevel - shape.first];
            // Swapping keeps the count of each size. The second swap leaves the last level alone,
            // as that holds a seven by then.
            if (last != 7) std::swap(last, *std::find(sizes.begin(), sizes.end() - 1, 7));
            if (most != 8) {
                auto eight = std::find(sizes.begin(), sizes.end(), 8);
                std::swap(most, *eight);
            }
        }
    }
    for (int i = 0; i < count; ++i) levels[shape.first - 1 + i].wheel_size = sizes[i];
}

// Needs final wheel sizes, and entry counts already filled in on verbatim levels. Pins one level
// at each end of the range before DistributeTotal works towards the planet's total.
void PlanEntries(std::vector<LevelPlan>& levels, const PlanetShape& shape, int planet, Rng& rng) {
    std::vector<int> values, lo, hi;
    std::vector<bool> adjustable;
    std::vector<int> free_low, free_high;
    const int count = shape.last - shape.first + 1;
    for (int i = 0; i < count; ++i) {
        LevelPlan& plan = levels[shape.first - 1 + i];
        const int cap = std::min(shape.entries_hi, EntryCap(plan.wheel_size, planet));
        // Three-letter wheels get 2 to 3 entries and four-letter ones 3 to 5. Five letters on
        // planet 1 start at 4; level 2 supplies that planet's low end of 2.
        const int floor = plan.wheel_size <= 4 ? std::max(2, plan.wheel_size - 1) : planet == 1 ? 4 : shape.entries_lo;
        const double t = static_cast<double>(i) / std::max(1, count - 1);
        // Climbs from 35% to 75% of the level's own range. Planet 2 starts at 7 (five letters, 5
        // to 10) and ends at 11 (six letters, 5 to 13), before the random step of at most one.
        int value = plan.verbatim ? plan.entries : (plan.id == 2 ? 2 : Interpolate(floor, cap, 0.35 + 0.4 * t));
        if (!plan.verbatim && plan.id != 2) value = std::clamp(value + rng.Between(-1, 1), floor, cap);
        values.push_back(value);
        lo.push_back(floor);
        hi.push_back(cap);
        const bool fixed = plan.verbatim || plan.id == 2;
        adjustable.push_back(!fixed);
        if (!fixed && plan.wheel_size >= 5) (i < count / 2 ? free_low : free_high).push_back(i);
    }
    // One level at each end of the planet's range.
    if (planet > 1) {
        const int low = PickSome(free_low, 1, rng)[0];
        values[low] = shape.entries_lo;
        adjustable[low] = false;
    }
    // A wheel with a lower cap cannot take the top count: on planet 3 sixes stop at 17, so a seven
    // has to carry the 19.
    std::vector<int> can_top;
    for (int i : free_high) {
        if (hi[i] == shape.entries_hi) can_top.push_back(i);
    }
    const int high = PickSome(can_top, 1, rng)[0];
    values[high] = shape.entries_hi;
    adjustable[high] = false;
    DistributeTotal(values, lo, hi, adjustable, shape.entries_total, rng);
    for (int i = 0; i < count; ++i) levels[shape.first - 1 + i].entries = values[i];
}

// The planet's bonus count includes verbatim levels, so those are subtracted before drawing. Runs
// after PlanEntries because a candidate needs four entries.
void PlanBonus(std::vector<LevelPlan>& levels, const PlanetShape& shape, Rng& rng) {
    int needed = shape.bonus;
    std::vector<int> candidates;
    for (int id = shape.first; id <= shape.last; ++id) {
        const LevelPlan& plan = levels[id - 1];
        if (plan.verbatim) {
            needed -= plan.bonus ? 1 : 0;
        } else if (id > 6 && plan.entries >= 4) {
            candidates.push_back(id);
        }
    }
    for (int id : PickSome(candidates, needed, rng)) levels[id - 1].bonus = true;
}

// Lists levels whose extras are undecided, marked by a negative count. An assignment removes a
// level from later answers, so it is not picked for two roles.
std::vector<int> Free(const std::vector<LevelPlan>& levels, const PlanetShape& shape, auto&& wanted) {
    std::vector<int> ids;
    for (int id = shape.first; id <= shape.last; ++id) {
        const LevelPlan& plan = levels[id - 1];
        if (!plan.verbatim && plan.id > 4 && id != kMostExtrasLevel && plan.extras < 0 && wanted(plan)) {
            ids.push_back(id);
        }
    }
    return ids;
}

// Handles all planets in one call, because the 32 levels without extras are a career total.
void PlanExtras(std::vector<LevelPlan>& levels, Rng& rng) {
    for (LevelPlan& plan : levels) {
        if (!plan.verbatim) plan.extras = plan.id <= 4 ? 0 : -1;
    }
    // Levels already at zero use up part of the 32. If 4 start at zero, planets 2 to 8 add one
    // each and 21 remain for the spare draw.
    int zeros = 0;
    for (const LevelPlan& plan : levels) zeros += plan.extras == 0 ? 1 : 0;
    levels[kMostExtrasLevel - 1].extras = kPlanets[7].max_extras;
    std::vector<int> spare;
    for (int planet = 1; planet <= 8; ++planet) {
        const PlanetShape& shape = kPlanets[planet - 1];
        const int widest = planet == 1 ? 5 : planet == 2 || planet == 4 || planet == 5 ? 6 : 7;
        if (planet < 8) {
            auto most = Free(levels, shape, [&](const LevelPlan& p) { return p.wheel_size >= widest; });
            levels[PickSome(most, 1, rng)[0] - 1].extras = shape.max_extras;
        }
        if (planet > 1) {
            auto none = Free(levels, shape, [](const LevelPlan&) { return true; });
            levels[PickSome(none, 1, rng)[0] - 1].extras = 0;
            ++zeros;
        }
        // Gathered after both picks, so the planet's richest and empty levels are no longer
        // listed.
        for (int id : Free(levels, shape, [](const LevelPlan&) { return true; })) spare.push_back(id);
    }
    for (int id : PickSome(spare, kZeroExtraLevels - zeros, rng)) levels[id - 1].extras = 0;
    for (LevelPlan& plan : levels) {
        if (plan.verbatim) continue;
        if (plan.extras < 0) {
            // One under the maximum and marked inexact, so the level drawn for the maximum stays
            // above it: on planet 1, 19 against 20.
            plan.extras = kPlanets[plan.planet - 1].max_extras - 1;
            plan.extras_exact = false;
        }
    }
}

// Sets bounds and an aim that grows with the entry count, then tightens a few levels to the ends
// of the planet's range. Entries and bonus flags must be settled first.
void PlanSizes(std::vector<LevelPlan>& levels, const PlanetShape& shape, int planet, Rng& rng) {
    const int mid = (shape.entries_lo + shape.entries_hi) / 2;
    for (int id = shape.first; id <= shape.last; ++id) {
        LevelPlan& plan = levels[id - 1];
        plan.min_cols = shape.cols_lo;
        plan.max_cols = shape.cols_hi;
        plan.min_rows = shape.rows_lo;
        plan.max_rows = shape.rows_hi;
        const double f = static_cast<double>(plan.entries - shape.entries_lo) /
                         std::max(1, shape.entries_hi - shape.entries_lo);
        // Aims stay one step inside the range. On planet 7, 13 entries give f = 6 / 12 = 0.5, so
        // columns 9 to 12 give 11 and rows 8 to 11 give 10.
        plan.aim_cols = Interpolate(shape.cols_lo + 1, shape.cols_hi - 1, f);
        plan.aim_rows = Interpolate(shape.rows_lo + 1, shape.rows_hi - 1, f);
        if (plan.wheel_size <= 4) {
            plan.aim_cols = std::min(plan.aim_cols, 5);
            plan.aim_rows = std::min(plan.aim_rows, 5);
        }
    }
    // Equal bounds on an axis mean a level already has a role. Skipping those puts narrow, flat,
    // wide and tall on different levels.
    auto pick = [&](bool fewest_entries, auto&& wanted) -> LevelPlan& {
        std::vector<int> ids;
        for (int id = shape.first; id <= shape.last; ++id) {
            const LevelPlan& p = levels[id - 1];
            if (!p.verbatim && p.wheel_size >= 5 && p.min_cols != p.max_cols && p.min_rows != p.max_rows &&
                wanted(p)) {
                ids.push_back(id);
            }
        }
        // A small grid goes on one of the levels with fewest entries.
        std::stable_sort(ids.begin(), ids.end(),
                         [&](int a, int b) { return levels[a - 1].entries < levels[b - 1].entries; });
        if (fewest_entries && ids.size() > 8) ids.resize(8);
        return levels[PickSome(ids, 1, rng)[0] - 1];
    };
    auto small = [&](const LevelPlan& p) { return !p.bonus; };
    auto large = [&](const LevelPlan& p) { return p.entries >= mid + 1; };
    if (planet > 1) {
        LevelPlan& narrow = pick(true, small);
        narrow.max_cols = narrow.min_cols = narrow.aim_cols = shape.cols_lo;
        LevelPlan& flat = pick(true, small);
        flat.max_rows = flat.min_rows = flat.aim_rows = shape.rows_lo;
    }
    LevelPlan& wide = pick(false, large);
    // max_cols is cols_hi already, so raising the minimum fixes the width and takes this level out
    // of the tall pick.
    wide.min_cols = wide.aim_cols = shape.cols_hi;
    if (planet == 7) {
        // The largest grid of all: widest and tallest at once.
        wide.min_rows = wide.aim_rows = shape.rows_hi;
    } else {
        LevelPlan& tall = pick(false, large);
        tall.min_rows = tall.aim_rows = shape.rows_hi;
    }
}

}  // namespace

// The shared fields come first, then the fixed records, since later steps test verbatim; then
// wheels, entries and bonus per planet, and last the steps that need the whole career.
std::vector<LevelPlan> PlanCareer(WheelPool& pool, uint64_t seed) {
    Rng rng(seed);
    std::vector<LevelPlan> levels(kCareerLevels);
    for (int planet = 1; planet <= 8; ++planet) {
        const PlanetShape& shape = kPlanets[planet - 1];
        for (int id = shape.first; id <= shape.last; ++id) {
            LevelPlan& plan = levels[id - 1];
            plan.table = Table::Career;
            plan.id = id;
            plan.planet = planet;
            plan.max_word = shape.max_word;
            plan.max_extra_length = 7;
            plan.max_start_col = 12;
            plan.max_start_row = 10;
            plan.seed = LevelSeed(seed, id);
        }
    }
    for (const crossword::CareerLevelController& fixed : FixedCareerLevels()) {
        LevelPlan& plan = levels[fixed.LevelID - 1];
        plan.verbatim = true;
        ApplyVerbatim(plan, fixed.LevelCharacters, fixed.GridWords, fixed.BonusWord, fixed.ExtraWords);
    }
    for (int planet = 1; planet <= 8; ++planet) {
        PlanWheels(levels, kPlanets[planet - 1], planet, rng);
        for (const crossword::CareerLevelController& fixed : FixedCareerLevels()) {
            // PlanWheels has just overwritten these sizes; they go back before PlanEntries derives
            // caps and floors from them.
            levels[fixed.LevelID - 1].wheel_size = static_cast<int>(fixed.LevelCharacters.size());
        }
        PlanEntries(levels, kPlanets[planet - 1], planet, rng);
        PlanBonus(levels, kPlanets[planet - 1], rng);
    }
    PlanExtras(levels, rng);
    for (int planet = 1; planet <= 8; ++planet) PlanSizes(levels, kPlanets[planet - 1], planet, rng);
    std::vector<LevelPlan*> all;
    for (LevelPlan& plan : levels) all.push_back(&plan);
    AssignAcross(all, kCareerAcross, rng);
    AssignWheels(levels, pool, rng);
    return levels;
}

}  // namespace quabon::levelgen
