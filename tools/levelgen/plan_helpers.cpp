/*
 * Holds the arithmetic and the wheel search behind the level plans. AssignAcross derives a range
 * for each level and lets DistributeTotal nudge the values to the wanted sum, while WheelPool
 * walks shuffled letter keys and hands out those that are free and rich enough. Word counts are
 * cached per key, and a key once taken stays taken for the life of the pool. Requests that cannot
 * be met throw std::logic_error, and random choices come from seeded generators.
 */
#include "tools/levelgen/plan_helpers.h"

#include <stdexcept>

namespace quabon::levelgen {

const char* TableName(Table table) {
    switch (table) {
        case Table::Career: return "career";
        case Table::Daily: return "daily";
        case Table::Online: return "online";
    }
    return "?";
}

// The vectors run parallel and must have equal length. Each pass moves one value by one towards
// the total, so the loop ends after as many passes as the starting sum is off: values 3 and 4 with
// a total of 9 take two passes.
void DistributeTotal(std::vector<int>& values, const std::vector<int>& lo, const std::vector<int>& hi,
                     const std::vector<bool>& adjustable, int total, Rng& rng) {
    int sum = 0;
    for (int v : values) sum += v;
    while (sum != total) {
        const int step = sum < total ? 1 : -1;
        std::vector<int> movable;
        for (size_t i = 0; i < values.size(); ++i) {
            if (adjustable[i] && (step > 0 ? values[i] < hi[i] : values[i] > lo[i])) {
                movable.push_back(static_cast<int>(i));
            }
        }
        // Throwing here also keeps Below from being called with 0, which would divide by zero.
        if (movable.empty()) throw std::logic_error("plan: total " + std::to_string(total) + " is out of reach");
        values[movable[rng.Below(static_cast<int>(movable.size()))]] += step;
        sum += step;
    }
}

void AssignAcross(std::vector<LevelPlan*>& plans, int total_across, Rng& rng) {
    std::vector<int> values, lo, hi;
    std::vector<bool> adjustable;
    for (LevelPlan* plan : plans) {
        const bool set = plan->across >= 0;
        // For 7 entries the start is 3 and the range 2 to 5; for 8 entries it is 4 and 3 to 5. A
        // level with across already set gets equal bounds and is not adjustable.
        const int half = plan->entries / 2;
        values.push_back(set ? plan->across : half);
        lo.push_back(set ? plan->across : std::max(1, half - 1));
        hi.push_back(set ? plan->across : std::min(plan->entries - 1, (plan->entries + 1) / 2 + 1));
        adjustable.push_back(!set);
    }
    // Odd counts first go to their upper half, so most levels stay balanced.
    std::vector<int> odd_hi = hi;
    // With this tighter limit 7 entries may rise to 4, while 8 entries stay at 4 or below. The
    // wider limits in hi are used only when the total exceeds the sum of these.
    for (size_t i = 0; i < plans.size(); ++i) {
        if (adjustable[i]) odd_hi[i] = (plans[i]->entries + 1) / 2;
    }
    int ceiling = 0;
    for (int v : odd_hi) ceiling += v;
    DistributeTotal(values, lo, total_across <= ceiling ? odd_hi : hi, adjustable, total_across, rng);
    for (size_t i = 0; i < plans.size(); ++i) plans[i]->across = values[i];
}

std::vector<int> PickSome(const std::vector<int>& candidates, int count, Rng& rng) {
    // Without this check the resize below would pad the result with zeros, which would pass for
    // real indices.
    if (count > static_cast<int>(candidates.size())) throw std::logic_error("plan: too few levels to pick from");
    std::vector<int> shuffled = candidates;
    rng.Shuffle(shuffled);
    shuffled.resize(static_cast<size_t>(count));
    return shuffled;
}

WheelPool::WheelPool(const WordLists& lists, uint64_t seed) : lists_(lists) {
    Rng rng(seed);
    for (int size = 3; size <= 8; ++size) {
        // KeysOfLength returns sorted keys, so the shuffle starts from the same order on each run.
        // The sizes share one generator, so changing the size range or its order reshuffles the
        // later sizes.
        std::vector<std::string> keys = lists.grid.KeysOfLength(size);
        rng.Shuffle(keys);
        keys_by_size_[size] = std::move(keys);
    }
}

// Spelling out a key is costly and the same key is tested for many plans, so the result is kept.
// The returned reference stays valid because std::map does not move its elements on insertion.
const WheelPool::Counts& WheelPool::CountsOf(const std::string& key) {
    auto it = counts_.find(key);
    if (it != counts_.end()) return it->second;
    Counts counts;
    for (const std::string& w : lists_.grid.SpellableFrom(key, 3, 8)) ++counts.grid[w.size()];
    for (const std::string& w : lists_.extra.SpellableFrom(key, 3, 8)) ++counts.extra[w.size()];
    // Keys are sorted, so equal letters are neighbours, as in "aabt".
    for (size_t i = 1; i < key.size(); ++i) counts.repeat = counts.repeat || key[i] == key[i - 1];
    return counts_.emplace(key, counts).first->second;
}

bool WheelPool::Fits(const LevelPlan& plan, const std::string& key) {
    const Counts& counts = CountsOf(key);
    if (plan.table == Table::Online && counts.repeat != plan.repeated_letter) return false;
    // Unless the plan allows a full word, words using the whole wheel do not count: a wheel of 6
    // then offers at most 5 letters.
    const int top = std::min(plan.max_word, plan.full_word ? plan.wheel_size : plan.wheel_size - 1);
    int grid = 0;
    for (int length = plan.min_word; length <= top; ++length) grid += counts.grid[length];
    // Spare words give the grid some choice: 3 entries need 3 words, 5 need 6, 8 need 11 and 16
    // need 20.
    const int margin = plan.entries <= 3 ? 0 : plan.entries <= 5 ? 1 : std::max(3, plan.entries / 4);
    if (grid < plan.entries + margin) return false;
    if (plan.max_extra_length > 0 && plan.extras > 0) {
        int extra = 0;
        for (int length = 3; length <= plan.max_extra_length; ++length) extra += counts.extra[length];
        // Extra words are the wheel's other words: what is left after the grid takes its share.
        const int needed = plan.extras_exact ? plan.extras : 1;
        // With 8 entries and 4 exact extras, at least 14 words must be available: 8 for the grid,
        // 4 extras and 2 spare.
        if (extra - plan.entries < needed + 2) return false;
    }
    return true;
}

// Scans all keys of the size once, from a random start and wrapping round. The plan may end up
// with fewer than `count` wheels; only none at all is an error. Sizes outside 3 to 8 make at()
// throw.
void WheelPool::Assign(LevelPlan& plan, int count, Rng& rng) {
    const std::vector<std::string>& keys = keys_by_size_.at(plan.wheel_size);
    const size_t start = static_cast<size_t>(rng.Below(static_cast<int>(keys.size())));
    for (size_t step = 0; step < keys.size() && static_cast<int>(plan.wheel_keys.size()) < count; ++step) {
        const std::string& key = keys[(start + step) % keys.size()];
        // The taken check comes first, so no words are counted for keys that are already gone.
        if (taken_.count(key) || !Fits(plan, key)) continue;
        taken_.insert(key);
        plan.wheel_keys.push_back(key);
    }
    if (plan.wheel_keys.empty()) {
        throw std::logic_error(std::string("plan: no wheel left for ") + TableName(plan.table) + " level " +
                               std::to_string(plan.id));
    }
}

}  // namespace quabon::levelgen
