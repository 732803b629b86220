#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/ui_painter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_line_renderer.h"
#include "drawn_frame.h"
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

namespace uitest {
namespace {

// A popup that scales in from nothing: while its root's scale is 0 on an axis, nothing under it
// shows or takes a touch, its texts included (a text keeps its font size when its rect has none).
TEST_F(UiRender, NothingUnderAZeroScaleShows) {
    drawn::Camera camera(ui);
    auto canvas = MakeCanvas("Canvas");
    auto popup = MakeBox("Popup", canvas.get(), {0, 0}, {0, 0}, false);
    auto panel = MakeBox("Panel", popup.get(), {0, 0}, {1200, 800});
    auto title = MakeBox("Title", panel.get(), {0, 200}, {1000, 200}, false)->AddComponent<ui::Text>();
    title->SetText("You finished level 4");
    title->SetFontSize(90);
    auto loose = MakeBox("Loose", popup.get(), {0, -200}, {0, 0}, false)->AddComponent<ui::Text>();
    loose->SetText("x2");
    loose->SetFontSize(90);
    loose->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);

    struct Case {
        engine::Vector3 scale;
        bool shows;
    };
    for (Case c : {Case{{0, 0, 0}, false}, Case{{0, 1, 1}, false}, Case{{1, 0, 1}, false}, Case{{0.5f, 0.5f, 1}, true},
                   Case{{1, 1, 1}, true}}) {
        popup->transform()->SetLocalScale(c.scale);
        drawn::Frame frame = camera.Take();
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale.x << "," << c.scale.y);
        EXPECT_EQ(frame.Shows("You finished level 4"), c.shows);
        EXPECT_EQ(frame.Shows("x2"), c.shows);
        EXPECT_EQ(!frame.Of(*panel).empty(), c.shows);
        EXPECT_EQ(ui.Raycast(At(0, 0)) == panel.get(), c.shows);
        if (c.shows) { EXPECT_TRUE(frame.PanelHolds(*panel)); }
    }
    // The same in the pixels: a zero-scale popup leaves the background as it was.
    popup->transform()->SetLocalScale({0, 1, 1});
    draw::OffscreenRenderer renderer(192, 342);
    draw::UiPainter painter(renderer, {0, 0, 0, 255});
    ui.SetPainter(&painter);
    ui.RequestRepaint();
    run.Step();
    for (int y = 0; y < 342; ++y)
        for (int x = 0; x < 192; ++x) ASSERT_EQ(renderer.pixel(x, y).r, 0) << x << "," << y;
    ui.SetPainter(nullptr);
}

}  // namespace
}  // namespace uitest
