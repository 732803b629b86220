/*
 * Plans the career, daily and online tables against one shared WheelPool, so a key given to one
 * table is refused to those planned after it. Letter sets of hand-fixed levels and wheels are
 * reserved before any planning starts. ApplyVerbatim and AssignWheels work on single plans: one
 * derives the counts of a ready-made record, the other gives candidate wheels to plans that have
 * none yet.
 */
#include <algorithm>

#include "crossword/grid_word_list.h"
#include "tools/levelgen/fixed_levels.h"
#include "tools/levelgen/plans.h"

namespace quabon::levelgen {

namespace {

// The pool seed fixes the order in which keys are searched for all three tables, while the others
// each go to one planner. Changing any of them changes what is drawn from it.
constexpr uint64_t kPoolSeed = 20240501;
constexpr uint64_t kCareerSeed = 1035;
constexpr uint64_t kDailySeed = 83;
constexpr uint64_t kOnlineSeed = 356;

}  // namespace

void ApplyVerbatim(LevelPlan& plan, const std::string& wheel, const std::string& grid_words,
                   const std::string& bonus_word, const std::string& extra_words) {
    const std::vector<crossword::Word> words = crossword::ParseGridWordList(grid_words);
    plan.wheel = wheel;
    plan.wheel_size = static_cast<int>(wheel.size());
    plan.entries = static_cast<int>(words.size());
    plan.across = static_cast<int>(std::count_if(words.begin(), words.end(), [](auto& w) { return w.across(); }));
    plan.bonus = !bonus_word.empty();
    plan.extras = static_cast<int>(crossword::ParseExtraWords(extra_words).size());
}

void AssignWheels(std::vector<LevelPlan>& levels, WheelPool& pool, Rng& rng) {
    std::vector<LevelPlan*> order;
    for (LevelPlan& plan : levels) {
        if (!plan.wheel.empty()) {
            // This only records the key on the plan; it does not mark it as taken in the pool,
            // which is why fixed wheels have to be reserved separately.
            plan.wheel_keys = {WordIndex::SortedLetters(plan.wheel)};
        } else {
            order.push_back(&plan);
        }
    }
    // Extras weigh in only when their number is exact: 8 entries with 4 exact extras score 28 and
    // go before 9 entries without, which score 27.
    auto demand = [](const LevelPlan* p) { return p->entries * 3 + (p->extras_exact ? p->extras : 0); };
    // Ties keep their level order, so the random draws in Assign reach the same levels with every
    // standard library.
    std::stable_sort(order.begin(), order.end(),
                     [&](const LevelPlan* a, const LevelPlan* b) { return demand(a) > demand(b); });
    for (LevelPlan* plan : order) pool.Assign(*plan, plan->wheel_size <= 5 ? 3 : 5, rng);
}

CataloguePlans PlanCatalogues(const WordLists& lists) {
    WheelPool pool(lists, kPoolSeed);
    // Reservations must come before the planners run, because Assign checks taken keys only at the
    // moment it hands one out.
    for (const auto& r : FixedCareerLevels()) pool.Reserve(WordIndex::SortedLetters(r.LevelCharacters));
    for (const auto& r : FixedDailyLevels()) pool.Reserve(WordIndex::SortedLetters(r.LevelCharacters));
    for (const auto& r : FixedOnlineLevels()) pool.Reserve(WordIndex::SortedLetters(r.LevelCharacters));
    for (const FixedWheel& w : FixedDailyWheels()) pool.Reserve(WordIndex::SortedLetters(w.wheel));
    for (const FixedWheel& w : FixedOnlineWheels()) pool.Reserve(WordIndex::SortedLetters(w.wheel));
    CataloguePlans plans;
    plans.career = PlanCareer(pool, kCareerSeed);
    plans.daily = PlanDaily(pool, kDailySeed);
    plans.online = PlanOnline(pool, kOnlineSeed);
    return plans;
}

}  // namespace quabon::levelgen
