/*
 * Times the level generator at two sizes: the whole career catalogue and a single crossword
 * placement. Both take their words from Lists(), which loads them on its first call and hands out
 * the same object afterwards; they call it before the timed loop, so reading the files is not
 * measured.
 */
#include <benchmark/benchmark.h>

#include "tools/levelgen/catalogue_generator.h"
#include "tools/levelgen/crossword_placer.h"
#include "tools/levelgen/level_plan.h"

namespace quabon::levelgen {
namespace {

const WordLists& Lists() {
    static const WordLists lists = [] {
        WordListSource source;
        source.blocklist_path = std::string(QUABON_SOURCE_DIR) + "/data/words/blocklist.txt";
        return LoadWordLists(source);
    }();
    return lists;
}

// Plans and builds the whole career catalogue on 8 threads (word lists loaded once).
void BM_CareerCatalogue(benchmark::State& state) {
    const WordLists& lists = Lists();
    for (auto _ : state) {
        CataloguePlans plans = PlanCatalogues(lists);
        // PlanCatalogues also plans the daily and online levels; emptying them leaves the career
        // plans alone for the build.
        plans.daily.clear();
        plans.online.clear();
        benchmark::DoNotOptimize(GenerateCatalogues(plans, lists, 8));
    }
}
BENCHMARK(BM_CareerCatalogue)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One level of 7 letters with 13 entries, a fresh seed each time.
void BM_SevenLetterLevel(benchmark::State& state) {
    const WordLists& lists = Lists();
    PlacerRequest request;
    request.words = lists.grid.SpellableFrom("aeinrst", 3, 7);
    request.first_word = "retains";
    request.entries = 13;
    request.across = 7;
    request.bonus = true;
    request.min_cols = 8;
    request.max_cols = 13;
    request.min_rows = 7;
    request.max_rows = 11;
    request.aim_cols = 11;
    request.aim_rows = 9;
    // Seeds restart at 1 on each run of the function, so repetitions with equal iteration counts
    // place the same series of crosswords.
    uint64_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(PlaceCrossword(request, seed++));
}
BENCHMARK(BM_SevenLetterLevel)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quabon::levelgen
