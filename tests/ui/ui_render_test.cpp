#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/ui_painter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_line_renderer.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class UiRender : public UiTest {};

// A small scene drawn through the painter off-screen: the canvas is 1920 x 3416 units on
// 192 x 342 pixels (ten units a pixel); y grows up on the canvas and down in the picture.
TEST_F(UiRender, CanvasScenePaintsAtTheExpectedPixels) {
    draw::OffscreenRenderer renderer(192, 342);
    ASSERT_TRUE(renderer.ok());
    draw::UiPainter painter(renderer, {0, 0, 0, 255});
    ui.SetPainter(&painter);
    ui::Screen::SetSize(192, 342);

    auto canvas = MakeCanvas("Canvas");
    auto bottom = MakeBox("Bottom", canvas.get(), {0, 0}, {1920, 400});
    bottom->transform()->SetAnchorMin({0, 0});
    bottom->transform()->SetAnchorMax({1, 0});
    bottom->transform()->SetPivot({0.5f, 0});
    bottom->transform()->SetSizeDelta({0, 400});
    bottom->GetComponent<ui::Image>()->SetColor({1, 0, 0, 1});
    auto faded = MakeBox("Faded", canvas.get(), {0, 1000}, {600, 600});
    faded->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
    faded->GetComponent<ui::Image>()->SetColor({0, 0, 1, 1});
    auto half = MakeBox("Half", canvas.get(), {0, 0}, {1000, 200});
    auto image = half->GetComponent<ui::Image>();
    image->SetColor({0, 1, 0, 1});
    image->SetType(ui::Image::Type::Filled);
    image->SetFillMethod(ui::FillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    auto line_go = MakeBox("Line", canvas.get(), {0, -1000}, {10, 10}, false);
    auto line = line_go->AddComponent<ui::UILineRenderer>();
    line->SetPoints({{-800, 0}, {800, 0}});
    line->SetLineThickness(60);
    line->SetColor({1, 1, 0, 1});
    run.Step();

    auto expect = [&](int x, int y, draw::Color c, const char* what) {
        draw::Color got = renderer.pixel(x, y);
        EXPECT_TRUE(std::abs(got.r - c.r) < 8 && std::abs(got.g - c.g) < 8 && std::abs(got.b - c.b) < 8)
            << what << " at " << x << "," << y << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    };
    expect(96, 335, {255, 0, 0, 255}, "bottom band");
    expect(96, 300, {0, 0, 0, 255}, "above the bottom band");
    expect(96, 71, {0, 0, 128, 255}, "blue at half alpha");
    expect(60, 171, {0, 255, 0, 255}, "left half of the filled bar");
    expect(120, 171, {0, 0, 0, 255}, "right half left empty");
    expect(96, 271, {255, 255, 0, 255}, "the line");
    ui.SetPainter(nullptr);
}

}  // namespace
}  // namespace uitest
