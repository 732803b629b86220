/*
 * Times two loads on the engine through a HeadlessRunner: a steady frame full of updating
 * components and running tweens, and the building and switching to of a large scene. Spinner gives
 * every component in both a small Update to run. Each benchmark turns the log's stderr output off
 * and prepares its objects or its scene before the timed loop, so the loop holds just the steps
 * being measured.
 */
#include <benchmark/benchmark.h>

#include "engine/core.h"
#include "engine/headless_runner.h"

namespace {
using namespace engine;

struct Spinner : Behaviour {
    float angle = 0;
    void Update() override { angle += 90 * Time::deltaTime(); }
};

// One frame with 10,000 updating components (on 1,000 objects of ten) and 2,000 running tweens.
void BM_FrameWithComponentsAndTweens(benchmark::State& state) {
    engine::Log::set_stderr_enabled(false);
    HeadlessRunner run;
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 1000; ++i) {
        auto go = GameObject::Create(std::to_string(i));
        for (int c = 0; c < 10; ++c) go->AddComponent<Spinner>();
        objects.push_back(go);
    }
    for (int i = 0; i < 2000; ++i) {
        // The parity of i survives i % 1000, so an object gets two tweens of one kind: object 7
        // the moves of i = 7 and 1007, object 8 the scales of 8 and 1008.
        Transform* t = objects[static_cast<std::size_t>(i % 1000)]->transform();
        if (i % 2)
            Tweens::LocalMoveX(t, 100, 1e6f).SetLoops(-1, LoopType::Yoyo);
        else
            Tweens::Scale(t, 2, 1e6f).SetLoops(-1, LoopType::Yoyo);
    }
    // One untimed frame first, so that work done once for new objects and tweens stays out of the
    // timings.
    run.Step();
    for (auto _ : state) run.Step();
    state.counters["tweens"] = Tweens::TotalPlaying();
}
BENCHMARK(BM_FrameWithComponentsAndTweens)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Building and loading a scene of 5,000 objects (100 rows of 49 cells under a board), then the frame
// that switches to it.
void BM_BuildAndLoadScene(benchmark::State& state) {
    engine::Log::set_stderr_enabled(false);
    HeadlessRunner run;
    SceneManager::Register("BenchBoard", 50, [] {
        auto board = GameObject::Create("Board");
        for (int r = 0; r < 100; ++r) {
            auto row = GameObject::Create("Row " + std::to_string(r + 1));
            row->transform()->SetParent(board->transform(), false);
            for (int c = 0; c < 49; ++c) {
                auto cell = GameObject::Create("Cell " + std::to_string(c + 1));
                cell->transform()->SetParent(row->transform(), false);
                cell->SetTag("Used");
                cell->AddComponent<Spinner>();
            }
        }
    });
    for (auto _ : state) {
        // The load and the step are timed together, as the switch happens in the frame after the
        // request.
        SceneManager::LoadScene("BenchBoard");
        run.Step();
    }
    SceneManager::Unregister("BenchBoard");
}
BENCHMARK(BM_BuildAndLoadScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
