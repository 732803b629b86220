/*
 * Times the two ways a profile meets the key-value store: writing it with one save, and opening a
 * stored file to read it back. Each benchmark works on a new database from fresh_db() and deletes
 * its folder at the end. fill_profile() writes the same 29 keys for both, with values that depend
 * on the round.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/storage/key_value_store.h"

namespace {

// Creates a randomly named folder and returns the path of a file inside it, which is why callers
// clean up with parent_path().
std::filesystem::path fresh_db() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("quabon-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir / "prefs.db";
}

void fill_profile(platform::KeyValueStore& store, int round) {
    // The profile save: 20 ints and 9 strings, as the game writes after every reward.
    for (int i = 0; i < 20; ++i) store.set_int("Int" + std::to_string(i), round + i);
    // Each round moves every value, the strings by 7: "String0" holds "value-7" in round 1 and
    // "value-14" in round 2. No set repeats what its key already holds.
    for (int i = 0; i < 9; ++i) store.set_string("String" + std::to_string(i), "value-" + std::to_string(round * 7 + i));
}

// 29 sets and one save.
void BM_ProfileSave(benchmark::State& state) {
    auto path = fresh_db();
    auto store = std::move(*platform::KeyValueStore::open(path));
    int round = 0;
    for (auto _ : state) {
        fill_profile(*store, ++round);
        if (!store->save()) state.SkipWithError("save failed");
    }
    // Closes the store before its folder is removed.
    store.reset();
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Start-up: open the store and read 40 keys.
void BM_OpenAndRead40Keys(benchmark::State& state) {
    auto path = fresh_db();
    {
        auto store = std::move(*platform::KeyValueStore::open(path));
        fill_profile(*store, 1);
        // These 11 floats bring the 29 profile keys to the 40 that are read.
        for (int i = 0; i < 11; ++i) store->set_float("Float" + std::to_string(i), i * 0.5f);
        store->save();
    }
    for (auto _ : state) {
        auto store = std::move(*platform::KeyValueStore::open(path));
        long sum = 0;
        for (int i = 0; i < 20; ++i) sum += store->get_int("Int" + std::to_string(i));
        for (int i = 0; i < 9; ++i) sum += static_cast<long>(store->get_string("String" + std::to_string(i)).size());
        for (int i = 0; i < 11; ++i) sum += static_cast<long>(store->get_float("Float" + std::to_string(i)));
        // Uses the reads' results so that the compiler can't drop them. With round 1 the sum is
        // 210 from the ints, 69 from the string lengths and 25 from the truncated floats: 304.
        benchmark::DoNotOptimize(sum);
    }
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_OpenAndRead40Keys)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
