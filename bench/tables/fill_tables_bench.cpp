#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "career/career_levels_manager.h"
#include "career/career_missions.h"
#include "daily/daily_challenge_manager.h"
#include "daily/daily_challenge_mile_stones.h"
#include "daily/daily_challenge_missions.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "online/online_levels_manager.h"
#include "online/online_missions.h"

namespace {

// The four built-in tables as the start-up fills them, from the committed level files, onto fresh
// holders each time (holder creation included; it is small beside the reading).
void BM_FillBuiltInTables(benchmark::State& state) {
    setenv("QUABON_ASSETS", (std::string(QUABON_SOURCE_DIR) + "/data").c_str(), 1);
    engine::HeadlessRunner run;
    for (auto _ : state) {
        auto holder = engine::GameObject::Create("GameManager");
        holder->AddComponent<quabon::DailyChallengeManager>();
        holder->AddComponent<quabon::CareerLevelsManager>();
        holder->AddComponent<quabon::OnlineLevelsManager>();

        quabon::DailyChallengeMissions::InitilizeDailyChallenge();
        quabon::CareerMissions::InitilizeCareer();
        quabon::OnlineMissions::InitilizeOnline();
        quabon::DailyChallengeMileStones::InitilizeDailyChallengeRewards();
        benchmark::DoNotOptimize(quabon::CareerLevelsManager::Instance->Levels.size());

        state.PauseTiming();
        engine::DestroyImmediate(holder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillBuiltInTables)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
