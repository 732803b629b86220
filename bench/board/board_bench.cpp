// Speed of the crossword board on the largest career level: laying it out, and one frame of a drag.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "crossword/board_builder.h"
#include "crossword/grid_ui_script.h"
#include "crossword/letter.h"
#include "crossword/level_catalogue_reader.h"
#include "engine/headless_runner.h"
#include "engine/scene_changes.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace {

// Picks the level with the greatest width times length. The comparison is strict, so of two grids
// with 120 cells each the earlier one stays. The catalogue must hold at least one level, since the
// search starts from the first.
quabon::crossword::CareerLevelController LargestCareerLevel() {
    std::ifstream in(std::string(QUABON_SOURCE_DIR) + "/data/levels/career.tsv");
    std::stringstream s;
    s << in.rdbuf();
    auto levels = quabon::crossword::ReadCareerCatalogue(s.str()).levels;
    auto largest = levels.front();
    for (const auto& l : levels)
        if (l.GridWidth * l.GridLength > largest.GridWidth * largest.GridLength) largest = l;
    return largest;
}

// The play screen without platform services: the store reads empty and writes nothing.
struct Screen {
    // The order of these members matters: ui is built on the engine of run, so run must come
    // first, and destruction in reverse order then takes ui down while that engine still exists.
    engine::HeadlessRunner run;
    ui::UISystem ui{run.engine()};
    engine::Ref<quabon::GameManagerScript> gm;
    quabon::InGameBoardObjects o;
    quabon::crossword::CareerLevelController level = LargestCareerLevel();

    Screen() {
        ui::Input::Reset();
        ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
        auto manager = engine::GameObject::Create("GameManager");
        gm = manager->AddComponent<quabon::GameManagerScript>();
        gm->SetEnabled(false);
        manager->AddComponent<quabon::AudioManagerScript>();
        gm->Current_Level = 2000;
        gm->IsPlayedBefore = true;
        o = quabon::BuildInGameBoard();
        run.Step();
    }
    // Takes the first child until none is left. This relies on DestroyImmediate detaching the
    // child at once; with a deferred removal childCount would not fall and the loop would never
    // end.
    void ClearWheel() {
        engine::Transform* parent = o.wheel.lettersParent.get();
        while (parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(0)->gameObject());
    }
    // The index follows the order of the tag search and must be below the number of letters found.
    // The position is turned from canvas to screen coordinates, which the queued pointer events
    // use.
    engine::Vector2 LetterAt(int i) {
        auto letters = engine::GameObject::FindGameObjectsWithTag("Letter");
        auto pos = letters[static_cast<std::size_t>(i)]->GetComponent<quabon::Letter>()->button()->position();
        return ui::Screen::CanvasToScreen(engine::Vector2(pos));
    }
};

// One board is laid out again and again with the same level, so each pass first empties the wheel
// and steps a frame with the timer paused, leaving only PlayCareerLevel in the figure.
void BM_BuildLargestCareerBoard(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        state.PauseTiming();
        s.ClearWheel();
        s.run.Step();  // the last layout's rows go at the end of a frame
        state.ResumeTiming();
        s.o.board->PlayCareerLevel(s.level);
    }
    state.SetLabel(std::to_string(s.level.GridLength) + " x " + std::to_string(s.level.GridWidth) + ", level " +
                   std::to_string(s.level.LevelID));
}
BENCHMARK(BM_BuildLargestCareerBoard)->Unit(benchmark::kMillisecond);

void BM_FrameWhileDragging(benchmark::State& state) {
    Screen s;
    s.o.board->PlayCareerLevel(s.level);
    s.run.RunSeconds(1.2);
    // The three points are read once and reused for the whole run, so the board gets its 1.2 s of
    // frames first.
    const engine::Vector2 first = s.LetterAt(0), second = s.LetterAt(1), third = s.LetterAt(2);
    ui::Input::QueuePointer(1, ui::PointerPhase::Down, first);
    // Stepping after the press and again after the first move gives each event its own frame, so
    // the drag already spans two letters when timing starts.
    s.run.Step();
    ui::Input::QueuePointer(1, ui::PointerPhase::Move, second);
    s.run.Step();
    int i = 0;
    // Read after the press and first move, so the differences below cover the timed frames alone.
    std::uint64_t structure = engine::SceneChanges::structure(), any = engine::SceneChanges::any();
    for (auto _ : state) {
        // The finger wanders between the second and the third letter, adding and taking it off.
        engine::Vector2 to = engine::Vector2::Lerp(second, third, static_cast<float>(i % 16) / 15.f);
        // The fraction runs from 0 at i = 0 to 1 at i = 15, then i = 16 jumps straight back to the
        // second letter.
        ui::Input::QueuePointer(1, ui::PointerPhase::Move, to);
        s.run.Step();
        ++i;
    }
    // How often the drag changed the hierarchy and anything at all, per frame.
    state.counters["structure_changes"] = benchmark::Counter(static_cast<double>(engine::SceneChanges::structure() - structure), benchmark::Counter::kAvgIterations);
    // kAvgIterations divides the total by the iterations: 300 changes over 100 frames report as 3.
    state.counters["changes"] = benchmark::Counter(static_cast<double>(engine::SceneChanges::any() - any), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWhileDragging)->Unit(benchmark::kMillisecond);

}  // namespace
