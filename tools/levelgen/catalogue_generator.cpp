/*
 * Builds all planned levels in parallel and turns them into catalogue records. GenerateCatalogues
 * puts the plans of the three tables in one list, lets the threads fill one result slot per plan,
 * then sorts the results back into their tables in plan order. If any level reported a failure,
 * the collected messages are thrown and no catalogue is returned.
 */
#include "tools/levelgen/catalogue_generator.h"

#include <atomic>
#include <stdexcept>
#include <thread>

namespace quabon::levelgen {

namespace {

// Copies the fields the three record types share; callers add those of their own table.
template <typename Record>
Record Base(const GeneratedLevel& level) {
    Record r;
    r.LevelID = level.id;
    r.LevelCharacters = level.wheel;
    r.GridWords = level.grid_words;
    r.GridWidth = level.width;
    r.GridLength = level.length;
    return r;
}

}  // namespace

crossword::CareerLevelController ToCareerRecord(const GeneratedLevel& level) {
    auto r = Base<crossword::CareerLevelController>(level);
    r.ClassID = level.planet;
    r.BonusWord = level.bonus_word;
    r.ExtraWords = level.extra_words;
    return r;
}

crossword::DailyChallengLevelController ToDailyRecord(const GeneratedLevel& level) {
    auto r = Base<crossword::DailyChallengLevelController>(level);
    r.ExtraWords = level.extra_words;
    return r;
}

crossword::OnlineLevelController ToOnlineRecord(const GeneratedLevel& level) {
    return Base<crossword::OnlineLevelController>(level);
}

Catalogues GenerateCatalogues(const CataloguePlans& plans, const WordLists& lists, int threads) {
    std::vector<const LevelPlan*> all;
    for (const auto* table : {&plans.career, &plans.daily, &plans.online}) {
        for (const LevelPlan& plan : *table) all.push_back(&plan);
    }
    // Sized before the threads start. A thread writes just the index it drew, so the slots need no
    // lock.
    std::vector<GeneratedLevel> built(all.size());
    std::vector<std::string> failures(all.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < all.size(); i = next++) {
            // An exception leaving a std::thread would end the program, so its message is kept and
            // the thread moves on.
            try {
                built[i] = BuildLevel(*all[i], lists);
            } catch (const std::exception& e) {
                failures[i] = e.what();
            }
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too: 4 threads start 3 more, and 0 or less starts none.
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    std::string failed;
    for (const std::string& f : failures) {
        if (!f.empty()) failed += f + "\n";
    }
    if (!failed.empty()) throw std::runtime_error(failed);
    Catalogues catalogues;
    for (const GeneratedLevel& level : built) {
        switch (level.table) {
            case Table::Career: catalogues.career.push_back(ToCareerRecord(level)); break;
            case Table::Daily: catalogues.daily.push_back(ToDailyRecord(level)); break;
            case Table::Online: catalogues.online.push_back(ToOnlineRecord(level)); break;
        }
    }
    return catalogues;
}

}  // namespace quabon::levelgen
