// Speed goal of the letter wheel: one frame of game logic while a word is being dragged.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "crossword/letter.h"
#include "crossword/letter_spawner.h"
#include "crossword/wheel_builder.h"
#include "engine/core.h"
#include "engine/headless_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// An eight-letter wheel with a word of seven letters held down; each frame the finger moves on
// and back between the last two letters, so the last letter is taken off and added again.
void BM_FrameWhileDraggingAWord(benchmark::State& state) {
    engine::HeadlessRunner run;
    ui::UISystem ui(run.engine());
    ui::Input::Reset();
    ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
    auto canvas = GameObject::Create("GridCanvas");
    canvas->AddComponent<ui::Canvas>();
    auto wheel = quabon::BuildLetterWheel(*canvas->GetComponent<ui::Canvas>(), -916.09f);
    wheel.spawner->Letters = {"s", "p", "a", "c", "e", "m", "u", "g"};
    wheel.spawner->Generate_Circle();
    run.Step();

    std::vector<Vector2> centres;
    for (auto& go : GameObject::FindGameObjectsWithTag("Letter"))
        centres.emplace_back(go->GetComponent<quabon::Letter>()->button()->position());
    ui::Input::QueuePointer(1, ui::PointerPhase::Down, centres[0]);
    run.Step();
    for (std::size_t i = 1; i < 7; ++i) {
        ui::Input::QueuePointer(1, ui::PointerPhase::Move, centres[i]);
        run.Step();
    }
    const Vector2 path[] = {Vector2::Lerp(centres[6], centres[7], 0.5f), centres[7],
                            Vector2::Lerp(centres[6], centres[7], 0.5f), centres[6]};
    std::size_t i = 0;
    for (auto _ : state) {
        ui::Input::QueuePointer(1, ui::PointerPhase::Move, path[i++ % 4]);
        run.Step();
    }
    ui::Input::Reset();
}
BENCHMARK(BM_FrameWhileDraggingAWord)->Unit(benchmark::kMicrosecond);

}  // namespace
