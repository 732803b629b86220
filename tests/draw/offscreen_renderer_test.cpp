/*
 * Draws small scenes into an in-memory target and reads single pixels back, checking colours,
 * blending, clipping, partial fills, rotation, pictures registered at run time, text, PNG saving
 * and the texture budget. The fixture opens a frame before each test body, so a test can draw at
 * once, while tests with several frames begin each one themselves. Scenes are placed in design
 * units but read in target pixels, so a sampled coordinate is a tenth of the drawn one. The
 * picture registry and the log sinks outlive a test, so a test that adds to them takes its entry
 * out again.
 */
#include "platform/draw/offscreen_renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/resources.h"
#include "platform/image/image.h"

namespace draw {
namespace {

// A 192 x 192 pixel target over a 1920 x 1920 design area: one pixel is ten design units.
constexpr DesignSize kDesign{1920, 1920};

std::shared_ptr<SpriteCatalogue> test_catalogue() {
    auto catalogue = std::make_shared<SpriteCatalogue>();
    std::string error = catalogue->load_text(R"({"sprites": {
        "Disc": {"shape": "circle", "fill": "#00ff00"},
        "Box": {"shape": "rounded_rect", "radius": 0, "fill": "#0000ff"},
        "Ringed": {"shape": "ring", "fill": "#ffffff", "thickness": 0.1}
    }})", ".");
    // A fatal ASSERT only compiles in a function returning void, so a load error is recorded here
    // and the catalogue is still returned.
    EXPECT_EQ(error, "");
    return catalogue;
}

class OffscreenTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so cached textures and a changed budget never
    // carry over to the next one.
    OffscreenRenderer renderer{192, 192, test_catalogue(), kDesign};
    const Color background{10, 20, 30, 255};

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so nothing is drawn on a
        // target that could not be made.
        ASSERT_TRUE(renderer.ok());
        renderer.begin_frame(background);
    }
    // Compares with a little room for anti-aliasing and linear scaling.
    static void expect_near(Color actual, Color expected, const char* where) {
        // Each channel may be off by 6; alpha is not compared.
        auto close = [](int a, int b) { return std::abs(a - b) <= 6; };
        EXPECT_TRUE(close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
            << where << ": got " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << " expected "
            << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
    }
};

TEST_F(OffscreenTest, SmallSceneHasExpectedColoursAtChosenPoints) {
    renderer.draw_sprite({"", {0, 0, 960, 960}, 0, {255, 0, 0, 255}});            // plain red quarter
    renderer.draw_sprite({"Disc", {960, 0, 960, 960}});                            // green disc top right
    renderer.draw_sprite({"", {0, 960, 960, 960}, 0, {255, 255, 255, 128}});      // half-transparent white
    renderer.draw_sprite({"Box", {960, 960, 960, 960}, 0, {255, 255, 255, 255}});
    // The clip spans x 960 to 1440, pixels 96 to 143. The yellow sprite is twice as wide, so pixel
    // 110 turns yellow and pixel 170 keeps the blue box drawn before it.
    renderer.push_clip({960, 960, 480, 960});
    renderer.draw_sprite({"", {960, 960, 960, 960}, 0, {255, 255, 0, 255}});      // clipped to the left half
    renderer.pop_clip();
    // 40 units thick around y 1800 covers pixel rows 178 to 181, so row 180 is on the line and row
    // 170 is not.
    renderer.draw_polyline({{{0, 1800}, {1920, 1800}}, 40, {255, 0, 255, 255}});
    renderer.end_frame();

    expect_near(renderer.pixel(48, 48), {255, 0, 0, 255}, "red quarter");
    expect_near(renderer.pixel(144, 48), {0, 255, 0, 255}, "disc centre");
    // The disc's centre is pixel (144, 48) with radius 48; this point is about 65 pixels away,
    // inside the sprite's rect but outside the circle.
    expect_near(renderer.pixel(98, 2), background, "outside the disc's corner");
    // Alpha 128 is about 0.502, so red is 10 + 245 * 0.502 = 133, and green and blue come to 138
    // and 143 the same way.
    expect_near(renderer.pixel(48, 130), {133, 138, 143, 255}, "white at half alpha over the background");
    expect_near(renderer.pixel(110, 130), {255, 255, 0, 255}, "inside the clip");
    expect_near(renderer.pixel(170, 130), {0, 0, 255, 255}, "outside the clip");
    expect_near(renderer.pixel(20, 180), {255, 0, 255, 255}, "on the polyline");
    expect_near(renderer.pixel(20, 170), {133, 138, 143, 255}, "beside the polyline");
}

TEST_F(OffscreenTest, FillAmountsCutTheSpriteFromTheRightSide) {
    struct Case {
        FillMethod method;
        bool from_end;
        float amount;
        int filled_x, filled_y, empty_x, empty_y;
    };
    // Each case samples one pixel well inside the filled part and one well outside. A quarter from
    // the bottom fills rows 144 to 191, so row 180 is filled and row 100 is bare; a clockwise
    // quarter fills the top right quadrant.
    const Case cases[] = {
        {FillMethod::Horizontal, false, 0.5f, 40, 96, 150, 96},   // from the left
        {FillMethod::Horizontal, true, 0.5f, 150, 96, 40, 96},    // from the right
        {FillMethod::Vertical, false, 0.25f, 96, 180, 96, 100},   // from the bottom
        {FillMethod::Vertical, true, 0.25f, 96, 10, 96, 100},     // from the top
        {FillMethod::Radial, false, 0.25f, 150, 40, 40, 40},      // clockwise from twelve o'clock
        {FillMethod::Radial, true, 0.25f, 40, 40, 150, 40},       // anticlockwise
    };
    for (const Case& c : cases) {
        renderer.begin_frame(background);
        SpriteCommand cmd{"Box", {0, 0, 1920, 1920}};
        cmd.fill = c.method;
        cmd.fill_from_end = c.from_end;
        cmd.fill_amount = c.amount;
        renderer.draw_sprite(cmd);
        renderer.end_frame();
        // Names the failing case in one number: the method times ten, plus one when filling from
        // the end.
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.from_end);
        expect_near(renderer.pixel(c.filled_x, c.filled_y), {0, 0, 255, 255}, "filled part");
        expect_near(renderer.pixel(c.empty_x, c.empty_y), background, "empty part");
    }
}

TEST_F(OffscreenTest, MissingSpriteDrawsPlaceholderAndIsReportedOnce) {
    int reports = 0;
    // The sink holds a reference to the local counter, so it must be removed before the test
    // returns. Messages that don't name the sprite are not counted.
    int sink = engine::Log::add_sink([&](engine::LogLevel, std::string_view message) {
        if (message.find("NoSuchSprite") != std::string_view::npos) ++reports;
    });
    for (int frame = 0; frame < 3; ++frame) {
        renderer.begin_frame(background);
        renderer.draw_sprite({"NoSuchSprite", {0, 0, 1920, 1920}});
        renderer.end_frame();
    }
    engine::Log::remove_sink(sink);
    EXPECT_EQ(reports, 1);
    expect_near(renderer.pixel(1, 1), {255, 0, 255, 255}, "placeholder border");
}

// A picture made at run time: registered under a name, drawn from its pixels; a newer picture
// under the same name replaces it.
TEST_F(OffscreenTest, APictureRegisteredAtRunTimeDrawsItsPixels) {
    auto picture = [](std::vector<std::uint8_t> rgba, int width) {
        auto image = std::make_shared<platform::Image>();
        image->width = width;
        image->height = 1;
        image->rgba = std::move(rgba);
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->texture = image;
        sprite->width = width;
        sprite->height = 1;
        return std::shared_ptr<const platform::Sprite>(sprite);
    };
    engine::Resources::Register<platform::Sprite>("Runtime/Test/Pair", picture({255, 0, 0, 255, 0, 255, 0, 255}, 2));
    renderer.draw_sprite({"Runtime/Test/Pair", {0, 0, 1920, 1920}});
    // The two pixels stretch to 96 target pixels each; sampling far from the seam at 96 avoids the
    // blend of linear scaling.
    expect_near(renderer.pixel(20, 96), {255, 0, 0, 255}, "left pixel");
    expect_near(renderer.pixel(172, 96), {0, 255, 0, 255}, "right pixel");
    // Reusing the name shows that a texture made from the earlier picture is not drawn again.
    engine::Resources::Register<platform::Sprite>("Runtime/Test/Pair", picture({0, 0, 255, 255}, 1));
    renderer.begin_frame(background);
    renderer.draw_sprite({"Runtime/Test/Pair", {0, 0, 1920, 1920}});
    expect_near(renderer.pixel(20, 96), {0, 0, 255, 255}, "the newer picture");
    engine::Resources::Unregister<platform::Sprite>("Runtime/Test/Pair");
}

TEST_F(OffscreenTest, RotationTurnsCounterClockwiseAboutTheCentre) {
    // A bar along x, turned by 90 degrees, stands along y.
    renderer.draw_sprite({"", {160, 860, 1600, 200}, 90, {255, 255, 255, 255}});
    renderer.end_frame();
    expect_near(renderer.pixel(96, 30), {255, 255, 255, 255}, "top of the turned bar");
    expect_near(renderer.pixel(30, 96), background, "where the bar was");
}

TEST_F(OffscreenTest, TextDrawsInItsColourAndSavesAsPng) {
    TextCommand text;
    text.block.runs = {{"WWWW", {255, 255, 255, 255}, 400, true}};
    text.rect = {0, 0, 1920, 1920};
    text.h_align = HAlign::Centre;
    text.v_align = VAlign::Middle;
    renderer.draw_text(text);
    renderer.end_frame();
    // Glyph shapes depend on the font, so bright pixels are counted in a band around the middle
    // instead of testing fixed points. The background's red of 10 and blue of 30 can't pass the
    // threshold.
    int white = 0;
    for (int y = 80; y < 112; ++y)
        for (int x = 0; x < 192; ++x)
            if (renderer.pixel(x, y).r > 200 && renderer.pixel(x, y).b > 200) ++white;
    EXPECT_GT(white, 100) << "the text left no white pixels in the middle band";

    auto path = std::filesystem::temp_directory_path() / "quabon_draw_test.png";
    ASSERT_EQ(renderer.save_png(path.string()), "");
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file starts with one non-text byte and then these three letters, hence the offset of
    // 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(path);
    EXPECT_NE(renderer.save_png("/nonexistent-dir/x.png"), "");
}

TEST_F(OffscreenTest, SpriteTexturesStayWithinTheirBudgetWhileTheFrameKeepsWhatItDraws) {
    // A disc growing frame by frame makes a texture per size step; old sizes go once over budget.
    renderer.end_frame();
    constexpr std::size_t kBudget = 200 * 1024;
    renderer.set_texture_budget(kBudget, kBudget);
    std::size_t most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        renderer.begin_frame(background);
        // Grows from 20 to 167.5 target pixels. At four bytes a pixel, keeping all sixty sizes
        // would take about 2.5 MB, far over the limit checked below.
        float side = 200 + frame * 25.f;
        renderer.draw_sprite({"Disc", {960 - side / 2, 960 - side / 2, side, side}});
        renderer.draw_sprite({"Box", {0, 0, 300, 300}});
        renderer.end_frame();
        // Keeps the peak over all frames, so a passing excess in the middle of the run fails too.
        most = std::max(most, renderer.cached_bytes());
    }
    // The two textures of the last frame (up to 174 x 174 and 30 x 30 pixels) always fit.
    EXPECT_LE(most, kBudget + 180 * 180 * 4);
    // Both sprites of the last frame must still be cached, so trimming may not drop what was just
    // drawn.
    EXPECT_GE(renderer.cached_textures(), 2u);
    expect_near(renderer.pixel(96, 96), {0, 255, 0, 255}, "the disc still draws");
}

}  // namespace
}  // namespace draw
