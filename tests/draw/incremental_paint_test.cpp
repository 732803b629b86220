// Frames painted only where they changed show, pixel for pixel, what a full paint of the same
// frame shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/resources.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/image/image.h"

namespace draw {
namespace {

constexpr DesignSize kDesign{1920, 3416};

std::shared_ptr<SpriteCatalogue> catalogue() {
    auto c = std::make_shared<SpriteCatalogue>();
    EXPECT_EQ(c->load_text(R"({"sprites": {
        "Sky": {"shape": "star_field", "fill": "#0a0f33", "fill_to": "#2b0d52", "stars": 300, "seed": 7},
        "Disc": {"shape": "circle", "fill": "#00ff00"},
        "Panel": {"shape": "rounded_rect", "radius": 0.2, "fill": "#3355aacc"},
        "Ringed": {"shape": "ring", "fill": "#ffffff", "thickness": 0.1},
        "ShadedDisc": {"shape": "circle", "fill": "#7b5cff", "fill_to": "#4b2fd0"},
        "DroppedDisc": {"shape": "circle", "fill": "#7b5cff", "shadow": {"dy": 0.05, "blur": 0.05, "color": "#0a002080"}}
    }})", "."), "");
    return c;
}

std::shared_ptr<const platform::Sprite> MakePicture(std::uint8_t red) {
    auto image = std::make_shared<platform::Image>();
    image->width = 3;
    image->height = 2;
    for (int i = 0; i < 6; ++i) image->rgba.insert(image->rgba.end(), {red, std::uint8_t(40 * i), 90, 255});
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->texture = image;
    return sprite;
}

// The same picture object each time for a colour, as a picture stays registered until replaced.
std::shared_ptr<const platform::Sprite> Picture(std::uint8_t red) {
    static const auto first = MakePicture(200), second = MakePicture(30);
    return red == 200 ? first : second;
}

// What a frame draws; `moved` shifts the command a case changes.
struct Scene {
    float moved = 0;
    std::function<void(Renderer&, float)> change;

    void Draw(Renderer& r) const {
        r.begin_frame({6, 8, 28, 255});
        r.draw_sprite({"Sky", {0, 0, 1920, 3416}});  // scaled to the target, cut by every small repaint
        r.draw_sprite({"Panel", {137, 411, 1333, 777}, 0, {255, 255, 255, 200}});
        // A scroll view: scaled sprites cut by their own clip.
        r.push_clip({300, 1500, 1100, 700});
        r.draw_sprite({"Sky", {211, 1444, 913, 505}});
        r.draw_sprite({"Disc", {1013, 1807, 601, 611}, 0, {255, 200, 100, 255}});
        r.pop_clip();
        r.draw_sprite({"Ringed", {500, 2500, 700, 700}, 17});
        r.draw_sprite({"Disc", {1300, 2600, 400, 400}, 0, Color::white(), FillMethod::Radial, 0.4f});
        r.draw_sprite({"Runtime/Test/Incremental", {100, 2900, 333, 222}});
        r.draw_text({{{{"Level 12", {255, 255, 255, 255}, 90, true}}}, {100, 100, 900, 200}, HAlign::Left, VAlign::Middle});
        r.draw_polyline({{{100, 3300}, {900, 3100}, {1700, 3330}}, 30, {255, 0, 255, 200}});
        if (change) change(r, moved);
        r.end_frame();
    }
};

struct Case {
    const char* name;
    std::function<void(Renderer&, float)> change;  // drawn last, at two places
    bool small;                                     // repaints well under the whole target
};

class IncrementalPaint : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { engine::Resources::Register<platform::Sprite>("Runtime/Test/Incremental", Picture(200)); }
    void TearDown() override { engine::Resources::Unregister<platform::Sprite>("Runtime/Test/Incremental"); }
};

TEST_P(IncrementalPaint, ShowsWhatAFullPaintShows) {
    const Case& c = GetParam();
    OffscreenRenderer kept(540, 960, catalogue(), kDesign);
    kept.set_incremental(true);
    Scene scene{0, c.change};
    scene.Draw(kept);
    EXPECT_EQ(kept.painted_pixels(), 540 * 960) << "the first frame paints in full";
    scene.Draw(kept);
    EXPECT_EQ(kept.painted_pixels(), 0) << "an unchanged frame paints nothing";
    for (float moved : {37.3f, 91.7f, 0.0f}) {
        SCOPED_TRACE(moved);
        scene.moved = moved;
        scene.Draw(kept);
        if (c.small) {
            EXPECT_LT(kept.painted_pixels(), 540 * 960 / 4);
        }
        OffscreenRenderer full(540, 960, catalogue(), kDesign);
        scene.Draw(full);
        const auto a = kept.pixels(), b = full.pixels();
        ASSERT_EQ(a.size(), b.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
        EXPECT_EQ(differ, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, IncrementalPaint,
    ::testing::Values(
        Case{"MovingDisc", [](Renderer& r, float m) { r.draw_sprite({"Disc", {700 + m, 900 + m, 123, 131}}); }, true},
        Case{"FadingPanel",
             [](Renderer& r, float m) {
                 r.draw_sprite({"Panel", {600, 700, 500, 300}, 0, {255, 255, 255, static_cast<std::uint8_t>(100 + m)}});
             },
             true},
        Case{"TurningRing", [](Renderer& r, float m) { r.draw_sprite({"Ringed", {800, 800, 300, 300}, m}); }, true},
        Case{"GrowingText",
             [](Renderer& r, float m) {
                 r.draw_text({{{{"Connect the letters", {255, 255, 255, 255}, 60 + m / 10}}}, {200, 1200, 1500, 200},
                              HAlign::Centre, VAlign::Middle});
             },
             true},
        Case{"MovingLine", [](Renderer& r, float m) { r.draw_polyline({{{900, 600}, {1100 + m, 700}}, 20, Color::white()}); }, true},
        // Inside the scroll view: the cut, scaled sprites there repaint whole.
        Case{"ScrollingContent",
             [](Renderer& r, float m) {
                 r.push_clip({300, 1500, 1100, 700});
                 r.draw_sprite({"Disc", {500 + m, 1600, 200, 200}});
                 r.pop_clip();
             },
             false},
        Case{"FillingDisc",
             [](Renderer& r, float m) {
                 r.draw_sprite({"Disc", {300, 800, 300, 300}, 0, Color::white(), FillMethod::Radial, 0.2f + m / 200});
             },
             true},
        Case{"NewPicture",
             [](Renderer& r, float m) {
                 // The same command while the picture under its name changes.
                 engine::Resources::Register<platform::Sprite>("Runtime/Test/Incremental", Picture(m > 0 ? 30 : 200));
                 r.draw_sprite({"", {0, 0, 0, 0}});
             },
             true},
        Case{"AppearingLayer",
             [](Renderer& r, float m) {
                 if (m > 40) r.draw_sprite({"", {0, 0, 1920, 3416}, 0, {0, 0, 0, 150}});
             },
             false}),
    [](const auto& info) { return std::string(info.param.name); });

// The differences between two full paints of one frame, one made on a kept picture.
std::size_t DifferFromFullPaint(const OffscreenRenderer& kept, const std::function<void(Renderer&)>& draw,
                                DesignSize design = kDesign) {
    OffscreenRenderer full(540, 960, catalogue(), design);
    draw(full);
    const auto a = kept.pixels(), b = full.pixels();
    std::size_t differ = a.size() == b.size() ? 0 : a.size() + b.size();
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) differ += a[i] != b[i];
    return differ;
}

// A sprite turned about its centre from one frame to the next: a plain disc or ring looks the same
// at every turn and repaints nothing (a loading ring, a wheel turning for ever); what shows its turn
// repaints, and shows what a full paint shows.
TEST(IncrementalPaintTurn, OnlyWhatShowsItsTurnRepaints) {
    struct Turned {
        const char* sprite;
        FillMethod fill;
        bool repaints;
    };
    for (const Turned& t : {Turned{"Ringed", FillMethod::None, false}, Turned{"Disc", FillMethod::None, false},
                            Turned{"ShadedDisc", FillMethod::None, true}, Turned{"DroppedDisc", FillMethod::None, true},
                            Turned{"Disc", FillMethod::Radial, true}, Turned{"Panel", FillMethod::None, true}}) {
        SCOPED_TRACE(t.sprite);
        OffscreenRenderer kept(540, 960, catalogue(), kDesign);
        kept.set_incremental(true);
        auto draw = [&](Renderer& r, float turn) {
            r.begin_frame({6, 8, 28, 255});
            r.draw_sprite({"Sky", {0, 0, 1920, 3416}});
            // The rect of a turned object as the hierarchy gives it: a little off from frame to frame.
            r.draw_sprite({t.sprite, {400 + turn * 1e-5f, 900, 1100, 1100 - turn * 1e-5f}, turn, Color::white(), t.fill, 0.6f});
            r.end_frame();
        };
        draw(kept, 10);
        for (float turn : {10.3f, 10.6f, 97.0f}) {
            SCOPED_TRACE(turn);
            draw(kept, turn);
            if (t.repaints) EXPECT_GT(kept.painted_pixels(), 0);
            else EXPECT_EQ(kept.painted_pixels(), 0);
            EXPECT_EQ(DifferFromFullPaint(kept, [&](Renderer& r) { draw(r, turn); }), 0u);
        }
    }
}

// Small things moving around a circle (the trays of a turning wheel, and a few more): each repaints
// its own place, not the box around the circle, and the picture is a full paint's. Past the number
// of places kept apart the picture is still a full paint's.
TEST(IncrementalPaintAreas, ManySmallChangesRepaintApart) {
    struct Spread {
        int count;
        float radius, size;
        long long most_pixels;  // of the 540 x 960 target
    };
    // The box around the twelve is 338 x 338 pixels.
    for (const Spread& s : {Spread{12, 500, 200, 338 * 338 / 2}, Spread{40, 800, 60, 540 * 960}}) {
        SCOPED_TRACE(s.count);
        OffscreenRenderer kept(540, 960, catalogue(), kDesign);
        kept.set_incremental(true);
        auto draw = [&](Renderer& r, float turn) {
            r.begin_frame({6, 8, 28, 255});
            r.draw_sprite({"Sky", {0, 0, 1920, 3416}});
            r.draw_sprite({"Ringed", {410, 1158, 1100, 1100}});
            for (int i = 0; i < s.count; ++i) {
                const float a = (static_cast<float>(i) / static_cast<float>(s.count) + turn) * 6.2831853f;
                r.draw_sprite({"Panel", {960 + s.radius * std::sin(a) - s.size / 2, 1708 + s.radius * std::cos(a) - s.size / 2, s.size, s.size}});
            }
            r.end_frame();
        };
        draw(kept, 0);
        for (float turn : {0.001f, 0.002f}) {
            draw(kept, turn);
            EXPECT_GT(kept.painted_pixels(), 0);
            EXPECT_LE(kept.painted_pixels(), s.most_pixels);
            EXPECT_EQ(DifferFromFullPaint(kept, [&](Renderer& r) { draw(r, turn); }), 0u);
        }
    }
}

// Nothing drawn under a moving disc: its repaint shows the frame's own colour inside the design's
// rect and black in the bars beside it, on a target the design fills and on one it leaves bars on.
TEST(IncrementalPaintAreas, BareFrameColourRepaintsAsAFullPaintLaysIt) {
    for (DesignSize design : {kDesign, DesignSize{1920, 2800}}) {
        SCOPED_TRACE(design.height);
        auto draw = [&](Renderer& r, float x) {
            r.begin_frame({6, 8, 28, 255});
            r.draw_sprite({"Disc", {x, 10, 300, 300}});
            r.end_frame();
        };
        OffscreenRenderer kept(540, 960, catalogue(), design);
        kept.set_incremental(true);
        draw(kept, 50);
        for (float x : {400.0f, 1700.0f}) {
            draw(kept, x);
            EXPECT_GT(kept.painted_pixels(), 0);
            EXPECT_LT(kept.painted_pixels(), 540 * 960 / 4);
            EXPECT_EQ(DifferFromFullPaint(kept, [&](Renderer& r) { draw(r, x); }, design), 0u);
        }
    }
}

}  // namespace
}  // namespace draw
