#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/levelgen/level_plan.h"
#include "tools/levelgen/rng.h"
#include "tools/levelgen/word_lists.h"

namespace quabon::levelgen {

// Moves values by one step at a time, at random positions that are free to
// move and stay within [lo, hi], until they add up to `total`. Throws when the
// bounds make the total unreachable.
void DistributeTotal(std::vector<int>& values, const std::vector<int>& lo, const std::vector<int>& hi,
                     const std::vector<bool>& adjustable, int total, Rng& rng);

// Sets across counts near half of each level's entries so that they add up to
// `total_across`; levels with across already set (>= 0) keep theirs.
void AssignAcross(std::vector<LevelPlan*>& plans, int total_across, Rng& rng);

// Picks `count` distinct indices of `candidates` at random.
std::vector<int> PickSome(const std::vector<int>& candidates, int count, Rng& rng);

// Hands out wheels (as sorted letters) so that each level gets its own.
class WheelPool {
public:
    WheelPool(const WordLists& lists, uint64_t seed);

    void Reserve(const std::string& key) { taken_.insert(key); }

    // Gives the plan `count` wheels that can hold its words and extras.
    void Assign(LevelPlan& plan, int count, Rng& rng);

private:
    struct Counts {
        int grid[9] = {};   // grid words by length
        int extra[9] = {};  // extra-list words by length
        bool repeat = false;
    };
    const Counts& CountsOf(const std::string& key);
    bool Fits(const LevelPlan& plan, const std::string& key);

    const WordLists& lists_;
    std::map<int, std::vector<std::string>> keys_by_size_;
    std::map<std::string, Counts> counts_;
    std::set<std::string> taken_;
};

}  // namespace quabon::levelgen
