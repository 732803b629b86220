/*
 * Turns one plan into a finished level. A verbatim plan is looked up among the fixed records; any
 * other goes through its wheel keys in order, and for each key the code lists the words, asks
 * PlaceCrossword for a grid and then picks extra words. The first key that passes all of this is
 * written out as catalogue text, and running out of keys throws. Random choices for a key come
 * from one Rng, so the order of the draws is part of the result.
 */
#include "tools/levelgen/level_builder.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "tools/levelgen/crossword_placer.h"
#include "tools/levelgen/fixed_levels.h"
#include "tools/levelgen/rng.h"

namespace quabon::levelgen {

namespace {

// A word "cat" placed downwards at x = 2, y = 0 becomes cat@1,2,0; entries are joined with '-',
// the form CheckGrid splits.
std::string FormatGrid(const std::vector<Placement>& placements) {
    std::string text;
    for (const Placement& p : placements) {
        if (!text.empty()) text += '-';
        text += p.word + '@' + (p.across ? "0" : "1") + ',' + std::to_string(p.x) + ',' + std::to_string(p.y);
    }
    return text;
}

// SizeRule::None gives an empty std::function, which must be tested before it is called.
std::function<bool(int, int)> SizeCheck(SizeRule rule) {
    switch (rule) {
        case SizeRule::None: return {};
        case SizeRule::NotEightByEight: return [](int cols, int rows) { return cols != 8 || rows != 8; };
        case SizeRule::ColsAtLeastRows: return [](int cols, int rows) { return cols >= rows; };
        case SizeRule::RowsExceedCols: return [](int cols, int rows) { return rows > cols; };
    }
    return {};
}

std::optional<GeneratedLevel> Verbatim(const LevelPlan& plan) {
    GeneratedLevel level;
    level.table = plan.table;
    level.id = plan.id;
    level.planet = plan.planet;
    // Generic because the tables use different record types. The `requires` tests copy ExtraWords
    // or BonusWord only for types that have them; otherwise the field stays empty.
    auto copy = [&](const auto& records) -> bool {
        for (const auto& r : records) {
            if (r.LevelID != plan.id) continue;
            level.wheel = r.LevelCharacters;
            level.grid_words = r.GridWords;
            level.width = r.GridWidth;
            level.length = r.GridLength;
            if constexpr (requires { r.ExtraWords; }) level.extra_words = r.ExtraWords;
            if constexpr (requires { r.BonusWord; }) level.bonus_word = r.BonusWord;
            return true;
        }
        return false;
    };
    bool found = plan.table == Table::Career  ? copy(FixedCareerLevels())
                 : plan.table == Table::Daily ? copy(FixedDailyLevels())
                                              : copy(FixedOnlineLevels());
    if (!found) return std::nullopt;
    return level;
}

// Reshuffles while the wheel happens to spell a grid word. After 20 tries the last arrangement is
// kept even if it does, so the loop ends for any letters.
std::string Shuffled(const std::string& key, const std::set<std::string>& words, Rng& rng) {
    std::vector<char> letters(key.begin(), key.end());
    std::string wheel;
    for (int tries = 0; tries < 20; ++tries) {
        rng.Shuffle(letters);
        wheel.assign(letters.begin(), letters.end());
        if (!words.count(wheel)) break;
    }
    return wheel;
}

// The level's extra words: its wheel's other words, common ones first.
std::optional<std::string> ChooseExtras(const LevelPlan& plan, const WordLists& lists, const std::string& key,
                                        const std::set<std::string>& grid, Rng& rng) {
    // An empty string means no extras are wanted and counts as success; nullopt means the wheel
    // cannot supply them.
    if (plan.max_extra_length == 0 || (plan.extras == 0 && plan.extras_exact)) return std::string();
    std::vector<std::string> common, rare;
    for (const std::string& w : lists.extra.SpellableFrom(key, 3, plan.max_extra_length)) {
        if (grid.count(w)) continue;
        (lists.grid.Contains(w) ? common : rare).push_back(w);
    }
    // Each group is shuffled on its own before joining, so the pick is random but rare words are
    // used only once the common ones run out.
    rng.Shuffle(common);
    rng.Shuffle(rare);
    common.insert(common.end(), rare.begin(), rare.end());
    const size_t wanted = static_cast<size_t>(plan.extras);
    // With extras = 5 and 3 candidates, an exact plan fails while a loose one takes all 3. The min
    // in the resize below stops it padding the list with empty strings.
    if (plan.extras_exact ? common.size() < wanted : common.empty()) return std::nullopt;
    common.resize(std::min(common.size(), wanted));
    std::string text;
    for (const std::string& w : common) text += (text.empty() ? "" : "-") + w;
    return text;
}

}  // namespace

GeneratedLevel BuildLevel(const LevelPlan& plan, const WordLists& lists) {
    if (plan.verbatim) {
        if (auto level = Verbatim(plan)) return *level;
        throw std::runtime_error(std::string(TableName(plan.table)) + " level " + std::to_string(plan.id) +
                                 ": no fixed record");
    }
    const WordIndex& source = plan.grid_from_extra_list ? lists.extra : lists.grid;
    const bool fixed_wheel = !plan.wheel.empty();
    for (size_t k = 0; k < plan.wheel_keys.size(); ++k) {
        const std::string& key = plan.wheel_keys[k];
        // Each key has its own seed, so its grids do not depend on how many draws earlier keys
        // used.
        Rng rng(plan.seed + 7777 * k);
        std::vector<std::string> words =
            source.SpellableFrom(key, plan.min_word, std::min(plan.max_word, plan.wheel_size));
        if (!plan.full_word) {
            std::erase_if(words, [&](const std::string& w) { return static_cast<int>(w.size()) == plan.wheel_size; });
        }
        // Also protects back() and the draw from `firsts`, which need at least one word.
        if (words.empty()) continue;
        // Depends on SpellableFrom putting its longest words last.
        const size_t longest = words.back().size();
        std::vector<std::string> firsts;
        for (const std::string& w : words) {
            if (w.size() == longest) firsts.push_back(w);
        }
        PlacerRequest request;
        request.words = words;
        request.entries = plan.entries;
        request.across = plan.across;
        request.bonus = plan.bonus;
        request.min_cols = plan.min_cols;
        request.max_cols = plan.max_cols;
        request.min_rows = plan.min_rows;
        request.max_rows = plan.max_rows;
        request.aim_cols = plan.aim_cols;
        request.aim_rows = plan.aim_rows;
        request.max_start_col = plan.max_start_col;
        request.max_start_row = plan.max_start_row;
        request.accept_size = SizeCheck(plan.size_rule);
        // A fixed wheel gets up to 20 rounds of 400 attempts, 8000 in all; other wheels get 3
        // rounds of 60 before the next key is tried.
        request.attempts = fixed_wheel ? 400 : 60;
        for (int round = 0; round < (fixed_wheel ? 20 : 3); ++round) {
            request.first_word = firsts[rng.Below(static_cast<int>(firsts.size()))];
            // Each round draws a fresh seed, so a retry with the same first word can still give
            // another grid.
            std::optional<std::vector<Placement>> placed = PlaceCrossword(request, rng.Next());
            if (!placed) continue;
            std::set<std::string> grid;
            for (const Placement& p : *placed) grid.insert(p.word);
            std::optional<std::string> extras = ChooseExtras(plan, lists, key, grid, rng);
            if (!extras) break;  // this wheel cannot give the extras, whatever the grid
            GeneratedLevel level;
    level.table = plan.table;
    level.id = plan.id;
    level.planet = plan.planet;
            // Keys hold sorted letters, so a fixed wheel is copied from the plan to keep its
            // display order.
            level.wheel = fixed_wheel ? plan.wheel : Shuffled(key, grid, rng);
            level.extra_words = *extras;
            // Relies on the placer putting the bonus word last.
            level.bonus_word = plan.bonus ? placed->back().word : "";
            level.grid_words = FormatGrid(*placed);
            for (const Placement& p : *placed) {
                const int len = static_cast<int>(p.word.size());
                level.width = std::max(level.width, p.across ? p.x + len : p.x + 1);
                level.length = std::max(level.length, p.across ? p.y + 1 : p.y + len);
            }
            return level;
        }
    }
    // The across count prints as -1 when the plan leaves it free.
    throw std::runtime_error(std::string(TableName(plan.table)) + " level " + std::to_string(plan.id) +
                             ": no wheel gave a grid that meets the plan (" + std::to_string(plan.entries) +
                             " entries, " + std::to_string(plan.across) + " across, columns " +
                             std::to_string(plan.min_cols) + "-" + std::to_string(plan.max_cols) + ", rows " +
                             std::to_string(plan.min_rows) + "-" + std::to_string(plan.max_rows) + ", " +
                             std::to_string(plan.wheel_keys.size()) + " wheels)");
}

}  // namespace quabon::levelgen
