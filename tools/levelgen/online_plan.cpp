/*
 * Plans the 356 online levels so that entry totals, size extremes and repeated-letter counts
 * follow the table for each wheel length. Fixed records, fixed wheels and fixed sizes are applied
 * first; the loop over the shapes then spreads the rest around them. Wheels are assigned last,
 * once each plan's needs are settled. One Rng serves all the draws, so adding, removing or
 * reordering a draw changes the plans that follow.
 */
#include <algorithm>

#include "tools/levelgen/fixed_levels.h"
#include "tools/levelgen/plans.h"

namespace quabon::levelgen {

namespace {

constexpr int kOnlineLevels = 356;

// Targets for all levels of one wheel length. `runs` are inclusive id ranges; across the four
// shapes they cover 1 to 356 exactly once, and an id left out would keep a wheel_size of 0.
struct LengthShape {
    int length;
    std::vector<std::pair<int, int>> runs;
    // `entries_total` is the sum over every level of the length, fixed ones included.
    int entries_lo, entries_hi, entries_total;
    int cols_lo, cols_hi, rows_lo, rows_hi;
    int repeats;     // levels whose wheel repeats a letter
    int no_full;     // levels with no word using every tile
};

const std::vector<LengthShape>& Shapes() {
    static const std::vector<LengthShape> shapes{
        {5, {{1, 31}, {105, 106}, {143, 150}, {152, 170}, {215, 279}, {281, 290}, {293, 293}}, 6, 14, 1238, 6, 10, 5,
         9, 12, 0},
        {6, {{32, 64}, {107, 119}, {138, 142}, {151, 151}, {280, 280}, {291, 292}, {294, 322}, {325, 353}, {355, 356}},
         6, 17, 1254, 7, 11, 6, 11, 25, 1},
        {7, {{65, 93}, {104, 104}, {120, 136}, {171, 175}, {323, 324}, {354, 354}}, 9, 23, 786, 8, 13, 7, 11, 30, 2},
        {8, {{94, 103}, {137, 137}, {176, 214}}, 10, 19, 765, 9, 13, 8, 11, 35, 3},
    };
    return shapes;
}

// Levels with a wheel fixed by the table: id, entries, columns, rows.
struct Telling {
    int id, entries, cols, rows;
};
constexpr Telling kTelling[] = {{3, 7, 7, 8}, {345, 7, 8, 7}};

}  // namespace

std::vector<LevelPlan> PlanOnline(WheelPool& pool, uint64_t seed) {
    Rng rng(seed);
    std::vector<LevelPlan> levels(kOnlineLevels);
    // Marks levels whose entry count and size are already fixed, so later steps leave those alone.
    // A fixed wheel alone does not pin a level.
    std::vector<bool> pinned(kOnlineLevels, false);
    for (int id = 1; id <= kOnlineLevels; ++id) {
        levels[id - 1].table = Table::Online;
        levels[id - 1].id = id;
        levels[id - 1].seed = LevelSeed(seed, id);
        levels[id - 1].size_rule = SizeRule::ColsAtLeastRows;
    }
    for (const auto& fixed : FixedOnlineLevels()) {
        LevelPlan& plan = levels[fixed.LevelID - 1];
        plan.verbatim = true;
        ApplyVerbatim(plan, fixed.LevelCharacters, fixed.GridWords, "", "");
        pinned[fixed.LevelID - 1] = true;
    }
    for (const FixedWheel& fixed : FixedOnlineWheels()) {
        LevelPlan& plan = levels[fixed.id - 1];
        plan.wheel = fixed.wheel;
        plan.grid_from_extra_list = true;
        // Dropping equal neighbours shortens the sorted letters only if one repeats: "hello" gives
        // ehllo, then ehlo, so the flag is true.
        plan.repeated_letter = WordIndex::SortedLetters(fixed.wheel) != [&] {
            std::string k = WordIndex::SortedLetters(fixed.wheel);
            k.erase(std::unique(k.begin(), k.end()), k.end());
            return k;
        }();
    }
    for (const Telling& t : kTelling) {
        LevelPlan& plan = levels[t.id - 1];
        plan.entries = t.entries;
        plan.min_cols = plan.max_cols = plan.aim_cols = t.cols;
        plan.min_rows = plan.max_rows = plan.aim_rows = t.rows;
        // Level 3 is 7 columns by 8 rows, which ColsAtLeastRows would reject.
        plan.size_rule = SizeRule::None;
        pinned[t.id - 1] = true;
    }
    bool taller_given = false;
    for (const LengthShape& shape : Shapes()) {
        std::vector<int> ids;  // indices
        for (auto [first, last] : shape.runs) {
            for (int id = first; id <= last; ++id) ids.push_back(id - 1);
        }
        const double mean = static_cast<double>(shape.entries_total) / static_cast<double>(ids.size());
        std::vector<int> free_ids;
        for (int i : ids) {
            LevelPlan& plan = levels[i];
            plan.wheel_size = shape.length;
            plan.max_word = shape.length;
            if (!pinned[i]) {
                plan.min_cols = shape.cols_lo;
                plan.max_cols = shape.cols_hi;
                plan.min_rows = shape.rows_lo;
                plan.max_rows = shape.rows_hi;
            }
            // Only these levels may be picked to carry an extreme of entries or size.
            if (!pinned[i] && plan.wheel.empty()) free_ids.push_back(i);
        }
        // Entries: one level at each end, the rest around the mean.
        std::vector<int> values, lo, hi;
        std::vector<bool> adjustable;
        std::vector<int> ends = PickSome(free_ids, 2, rng);
        for (int i : ids) {
            LevelPlan& plan = levels[i];
            const bool low_end = i == ends[0];
            const bool high_end = i == ends[1];
            if (low_end) plan.entries = shape.entries_lo;
            if (high_end) plan.entries = shape.entries_hi;
            const bool set = pinned[i] || low_end || high_end;
            // The others start within 2 of the rounded mean and are kept off both limits, which
            // belong to the picked ends. For length 5 the mean is 1238 / 136, about 9.1, so values
            // start at 7 to 11.
            values.push_back(set ? plan.entries
                                 : std::clamp(static_cast<int>(mean + 0.5) + rng.Between(-2, 2), shape.entries_lo + 1,
                                              shape.entries_hi - 1));
            lo.push_back(shape.entries_lo + 1);
            hi.push_back(shape.entries_hi - 1);
            adjustable.push_back(!set);
        }
        // Ends and pinned levels are passed as not adjustable, so reaching the exact total falls
        // to the others.
        DistributeTotal(values, lo, hi, adjustable, shape.entries_total, rng);
        for (size_t k = 0; k < ids.size(); ++k) levels[ids[k]].entries = values[k];

        for (int i : ids) {
            LevelPlan& plan = levels[i];
            if (pinned[i]) continue;
            // Runs from 0 at the fewest entries to 1 at the most, and the aims stay one step
            // inside the size limits. For length 5 with 10 entries, f is 0.5, giving 8 columns and
            // 7 rows.
            const double f = static_cast<double>(plan.entries - shape.entries_lo) /
                             std::max(1, shape.entries_hi - shape.entries_lo);
            plan.aim_cols = shape.cols_lo + 1 + static_cast<int>(f * (shape.cols_hi - shape.cols_lo - 2) + 0.5);
            plan.aim_rows = std::min(plan.aim_cols, shape.rows_lo + 1 +
                                                        static_cast<int>(f * (shape.rows_hi - shape.rows_lo - 2) + 0.5));
        }
        // Size extremes, each on its own level.
        std::vector<int> small, large;
        for (int i : free_ids) {
            // A level at an entry limit does not also take a size limit.
            if (i == ends[0] || i == ends[1]) continue;
            (levels[i].entries <= mean ? small : large).push_back(i);
        }
        // Small sizes on the levels with fewest words, large on those with most.
        auto by_entries = [&](int a, int b) { return levels[a].entries < levels[b].entries; };
        std::stable_sort(small.begin(), small.end(), by_entries);
        // Sorting through reverse iterators leaves the most entries first, so the resize keeps the
        // six largest.
        std::stable_sort(large.rbegin(), large.rend(), by_entries);
        small.resize(std::min<size_t>(small.size(), 6));
        large.resize(std::min<size_t>(large.size(), 6));
        std::vector<int> lows = PickSome(small, shape.length == 6 ? 3 : 2, rng);
        std::vector<int> highs = PickSome(large, 2, rng);
        levels[lows[0]].min_cols = levels[lows[0]].max_cols = levels[lows[0]].aim_cols = shape.cols_lo;
        levels[lows[0]].aim_rows = std::min(levels[lows[0]].aim_rows, shape.cols_lo);
        levels[lows[1]].min_rows = levels[lows[1]].max_rows = levels[lows[1]].aim_rows = shape.rows_lo;
        levels[highs[0]].min_cols = levels[highs[0]].aim_cols = shape.cols_hi;
        levels[highs[1]].min_rows = levels[highs[1]].aim_rows = shape.rows_hi;
        // ColsAtLeastRows still holds here, so a grid rows_hi tall needs at least as many columns:
        // 9 rows at length 5 force 9 columns or more.
        levels[highs[1]].min_cols = std::max(levels[highs[1]].min_cols, shape.rows_hi);
        levels[highs[1]].aim_cols = std::max(levels[highs[1]].aim_cols, shape.rows_hi);
        if (shape.length == 6 && !taller_given) {
            // The one level besides level 3 that is taller than wide.
            LevelPlan& tall = levels[lows[2]];
            tall.size_rule = SizeRule::RowsExceedCols;
            tall.aim_cols = 8;
            tall.aim_rows = 9;
            taller_given = true;
        }
        // Repeated letters and levels with no full-wheel word.
        std::vector<int> plain;
        int repeats = 0;
        for (int i : ids) {
            // Fixed wheels use up part of the repeats quota, and only the remainder is picked from
            // plain levels.
            if (!levels[i].wheel.empty()) repeats += levels[i].repeated_letter ? 1 : 0;
            else if (!levels[i].verbatim) plain.push_back(i);
        }
        for (int i : PickSome(plain, shape.repeats - repeats, rng)) levels[i].repeated_letter = true;
        for (int i : PickSome(plain, shape.no_full, rng)) levels[i].full_word = false;
        for (int i : ids) {
            // Makes BuildLevel leave out words that use every tile.
            if (!levels[i].wheel.empty()) levels[i].full_word = false;
        }
    }
    AssignWheels(levels, pool, rng);
    return levels;
}

}  // namespace quabon::levelgen
