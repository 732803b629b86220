// Speed goals of the toolkit: a drawn frame and pointer event dispatch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/ui_painter.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Gives only place and size; the caller adds the component that makes the box an image or a text.
Ref<GameObject> Box(GameObject* parent, float x, float y, float w, float h) {
    auto go = GameObject::Create("Box");
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetAnchoredPosition({x, y});
    go->transform()->SetSizeDelta({w, h});
    return go;
}

// The path starts at the source folder, so the benchmark finds the sprites from whatever directory
// it is run in.
std::shared_ptr<draw::SpriteCatalogue> Catalogue() {
    auto c = std::make_shared<draw::SpriteCatalogue>();
    c->load_file(std::string(QUABON_SOURCE_DIR) + "/data/sprites/catalogue.json");
    return c;
}

// 240 images (a full-screen star field, cells, letter discs, buttons) and 60 texts, drawn off-screen
// at 540 x 960: one whole frame of the engine with the UI's layout, draw list and painting.
void BM_OffscreenFrame300Elements(benchmark::State& state) {
    engine::HeadlessRunner run;
    ui::UISystem ui(run.engine());
    draw::OffscreenRenderer renderer(540, 960, Catalogue());
    draw::UiPainter painter(renderer);
    ui.SetPainter(&painter);
    ui::Screen::SetSize(540, 960);
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    // The background is the first of the 240 images, which is why the loop below starts at 1.
    auto bg = Box(canvas.get(), 0, 0, 1920, 3416);
    bg->AddComponent<ui::Image>()->SetSprite("Background");
    const char* sprites[] = {"Cell", "Collision_Sprite", "Normal", "Pressed", "BlueBtn", "Coin", "Hint", ""};
    for (int i = 1; i < 240; ++i) {
        // Twelve columns, with i / 12 as a whole-number row: i = 25 is column 1, row 2, at x =
        // -680 and y = -1180.
        auto go = Box(canvas.get(), (i % 12) * 150.f - 830, (i / 12) * 160.f - 1500, 140, 140);
        auto image = go->AddComponent<ui::Image>();
        image->SetSprite(sprites[i % 8]);
        // Images 7, 15 and so on up to 239, thirty in all, get a half-transparent colour, so the
        // frame includes blending.
        if (i % 8 == 7) image->SetColor({0.2f, 0.1f, 0.4f, 0.5f});
    }
    for (int i = 0; i < 60; ++i) {
        auto go = Box(canvas.get(), (i % 6) * 300.f - 750, (i / 6) * 300.f - 1400, 280, 120);
        auto text = go->AddComponent<ui::Text>();
        // Every third text carries bold tags, so both marked-up and plain strings are laid out.
        text->SetText(i % 3 == 0 ? "Level <b>" + std::to_string(i) + "</b>" : "WORD " + std::to_string(i));
        text->SetFontSize(60);
        text->SetColor(engine::Color::white());
        text->SetAlignment(ui::TextAnchor::MiddleCenter);
    }
    run.Step();  // first frame fills the caches
    for (auto _ : state) run.Step();
    // Reported so that a change in the number of drawn elements is noticed beside a change in
    // time.
    state.counters["elements"] = static_cast<double>(ui.renderList().elementCount());
}
BENCHMARK(BM_OffscreenFrame300Elements)->Unit(benchmark::kMillisecond);

// One pointer move hit-tested and dispatched over 1,000 raycast targets (enter and exit included).
void BM_PointerMoveOver1000Elements(benchmark::State& state) {
    engine::HeadlessRunner run;
    ui::UISystem ui(run.engine());
    ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    for (int g = 0; g < 50; ++g) {
        // The fifty groups lie on top of one another at full size; only their images are offset, 3
        // units further in y for each one, from -1500 to 1497.
        auto group = Box(canvas.get(), 0, 0, 1920, 3416);
        for (int i = 0; i < 20; ++i)
            Box(group.get(), (i % 5) * 200.f - 400, (g * 20 + i) * 3.f - 1500, 150, 150)->AddComponent<ui::Image>();
    }
    ui.Refresh();
    // The press lands in the middle of the 1920 x 3416 area and is delivered by the step below, so
    // the measured moves come from a pointer that is already down.
    ui::Input::QueuePointer(1, ui::PointerPhase::Down, {960, 1708});
    run.Step();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        // Calls the event system directly instead of queueing and stepping, so the time holds
        // dispatch alone and not a whole frame. Flipping between two distant points makes each
        // move a real change of position.
        ui.eventSystem().Process({1, ui::PointerPhase::Move, {flip ? 300.f : 1500.f, flip ? 400.f : 2900.f}}, ui.renderList());
    }
    state.counters["elements"] = static_cast<double>(ui.renderList().elementCount());
}
BENCHMARK(BM_PointerMoveOver1000Elements)->Unit(benchmark::kMicrosecond);

}  // namespace
