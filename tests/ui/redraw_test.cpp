// A change anywhere in the hierarchy shows in the next frame's drawing and hit tests, though the
// draw list is kept between frames and redone only from what changed. The oracle is a list built
// from scratch over the same hierarchy.
#include <cmath>
#include <functional>
#include <sstream>

#include "engine/destroy_queue.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_line_renderer.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Writes every draw as a line of text, rounded so that equal pictures compare equal.
class TextPainter final : public ui::Painter {
public:
    // The last finished picture. It is filled in EndFrame, so it stays readable between frames and
    // keeps its text when a frame is not painted.
    std::string frame;
    // Counts finished frames, which lets a test tell a skipped frame from one painted again with
    // the same picture.
    int frames = 0;
    void BeginFrame() override { frame.clear(); }
    void DrawSprite(const ui::SpriteDraw& d) override {
        line("sprite " + d.sprite, d.center, d.size, d.rotation, d.color);
        out_ << " fill " << d.fill_amount << "\n";
    }
    // The runs are joined into one string and the colour is taken from the first run, or is the
    // default colour if there are no runs.
    void DrawText(const ui::TextDraw& d) override {
        std::string text;
        for (const auto& r : d.runs) text += r.text;
        line("text " + text, d.center, d.size, d.rotation, d.runs.empty() ? engine::Color{} : d.runs[0].color);
        out_ << " alpha " << d.alpha << "\n";
    }
    void DrawLine(const ui::LineDraw& d) override {
        out_ << "line";
        for (auto p : d.points) out_ << " " << round(p.x) << "," << round(p.y);
        out_ << "\n";
    }
    // Clip changes are part of the picture, so a mask that moves or is switched off shows even
    // where the draws themselves stay the same.
    void SetClip(const std::optional<engine::Rect>& clip) override {
        if (clip) out_ << "clip " << round(clip->x) << " " << round(clip->y) << " " << round(clip->width) << " " << round(clip->height) << "\n";
        else out_ << "noclip\n";
    }
    void EndFrame() override {
        frame = out_.str();
        out_.str("");
        ++frames;
    }
    const ui::TextMeasurer& measurer() const override { return measurer_; }

private:
    // Keeps tenths as whole numbers, so 0.25 of a unit and 0.3 both print as 3 and small float
    // differences between two ways of computing a place do not count.
    static long round(float v) { return std::lround(v * 10); }
    void line(const std::string& what, engine::Vector2 c, engine::Vector2 s, float rot, engine::Color col) {
        // Alpha is multiplied by 100 before the rounding, so it is kept to thousandths: 0.25
        // prints as 250, while a red of 0.5 prints as 5.
        out_ << what << " @" << round(c.x) << "," << round(c.y) << " " << round(s.x) << "x" << round(s.y) << " r" << round(rot)
             << " c" << round(col.r) << "," << round(col.g) << "," << round(col.b) << "," << round(col.a * 100);
    }
    std::ostringstream out_;
    ui::EstimateTextMeasurer measurer_;
};

// Builds one scene that holds every kind of thing a change can touch: nested boxes, a canvas
// group, text, a line, a mask and a second canvas. The members are public because the changes are
// free functions that reach into the fixture.
class Redraw : public UiTest {
public:
    using UiTest::MakeBox;
    TextPainter painter;
    Ref<GameObject> canvas, overlay, outer, parent, deep, sibling, label_go, line_go, masked, in_mask;
    Ref<ui::CanvasGroup> group;
    Ref<ui::Text> label;
    Ref<ui::UILineRenderer> line;

    // Runs before each test and again for each case inside the loops, so it must build the whole
    // scene anew and refill every ref. The step at the end paints it, which gives the tests a
    // picture to compare with.
    void SetUp() override {
        ui.SetPainter(&painter);
        canvas = MakeCanvas("Canvas");
        MakeBox("Back", canvas.get(), {0, 0}, {1920, 3416})->GetComponent<ui::Image>()->SetColor({0.1f, 0.1f, 0.1f, 1});
        outer = MakeBox("Outer", canvas.get(), {0, 0}, {1200, 1200}, false);
        group = outer->AddComponent<ui::CanvasGroup>();
        parent = MakeBox("Parent", outer.get(), {-200, 0}, {600, 600});
        deep = MakeBox("Deep", parent.get(), {100, 100}, {200, 200});
        deep->GetComponent<ui::Image>()->SetSprite("circle");
        // Covers Deep exactly, in the same parent and at the same place. Changes to Deep therefore
        // show in the picture while the hits still answer Sibling, until the order of the two is
        // turned round.
        sibling = MakeBox("Sibling", parent.get(), {100, 100}, {200, 200});
        sibling->GetComponent<ui::Image>()->SetColor({0, 1, 0, 1});
        label_go = MakeBox("Label", outer.get(), {300, -400}, {500, 100}, false);
        label = label_go->AddComponent<ui::Text>();
        label->SetText("HELLO");
        line_go = MakeBox("LineHolder", canvas.get(), {0, -1000}, {10, 10}, false);
        line = line_go->AddComponent<ui::UILineRenderer>();
        line->SetPoints({{-300, 0}, {300, 0}});
        masked = MakeBox("Mask", canvas.get(), {0, 1200}, {400, 400}, false);
        masked->AddComponent<ui::RectMask2D>();
        // Reaches from -100 to 300 while the mask ends at 200, so the last 100 units are cut off
        // and come into view when the mask is disabled.
        in_mask = MakeBox("InMask", masked.get(), {100, 0}, {400, 200});
        overlay = MakeCanvas("Overlay", 5);
        MakeBox("Badge", overlay.get(), {600, 600}, {200, 200});
        run.Step();
    }
    // The painter is a member of this fixture, so the UI must let go of it before the fixture is
    // gone. Calling this more than once does no harm.
    void TearDown() override { ui.SetPainter(nullptr); }

    // The picture and the hit names a list built from scratch gives for the hierarchy as it is.
    struct View {
        std::string picture;
        std::string hits;
    };
    // Asks for a hit every 100 units, 19 columns by 33 rows, all inside the 1920 x 3416 canvas,
    // and joins the names into one string. Two hit lists are equal only if all 627 answers are.
    static std::string Hits(const std::function<GameObject*(Vector2)>& raycast) {
        std::string out;
        for (float x = -900; x <= 900; x += 100)
            for (float y = -1600; y <= 1600; y += 100) {
                GameObject* go = raycast(At(x, y));
                out += go ? go->name() : "-";
                out += ' ';
            }
        return out;
    }
    // The oracle: builds a new list from the live hierarchy, with nothing kept from earlier
    // frames, and reads picture and hits from it. It uses a painter of its own, so the kept
    // picture and the frame count are not disturbed.
    View Fresh() {
        ui::RenderList fresh;
        fresh.Build(run.engine());
        TextPainter p;
        p.BeginFrame();
        fresh.Paint(p);
        p.EndFrame();
        return {p.frame, Hits([&](Vector2 at) { return fresh.Raycast(at); })};
    }
    // What the player has: the picture last painted and the hits from the list the UI keeps. After
    // a step it must equal Fresh().
    View Kept() {
        return {painter.frame, Hits([&](Vector2 at) { return ui.Raycast(at); })};
    }
};

struct Change {
    const char* name;
    std::function<void(Redraw&)> apply;
};

// Built once and shared by the tests. The functions capture nothing and find their objects through
// the fixture passed in, so they work on each rebuilt scene. A new entry must alter the picture or
// the hits, or EachChangeShowsInTheNextFrame fails.
const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"colour deep down", [](Redraw& t) { t.deep->GetComponent<ui::Image>()->SetColor({1, 0, 0, 1}); }},
        {"deep object deactivated", [](Redraw& t) { t.deep->SetActive(false); }},
        {"parent moved", [](Redraw& t) { t.parent->transform()->SetAnchoredPosition({250, -300}); }},
        {"parent scaled and turned",
         [](Redraw& t) {
             t.parent->transform()->SetLocalScale({0.5f, 1.5f, 1});
             t.parent->transform()->SetLocalRotationZ(30);
         }},
        {"canvas group alpha", [](Redraw& t) { t.group->SetAlpha(0.25f); }},
        {"canvas group lets hits through", [](Redraw& t) { t.group->SetBlocksRaycasts(false); }},
        {"text changed", [](Redraw& t) { t.label->SetText("WORLD"); }},
        {"sprite changed", [](Redraw& t) { t.deep->GetComponent<ui::Image>()->SetSprite("ring"); }},
        {"siblings reordered", [](Redraw& t) { t.sibling->transform()->SetAsFirstSibling(); }},
        {"object destroyed", [](Redraw& t) { engine::Destroy(t.sibling.get()); }},
        {"object destroyed at once", [](Redraw& t) { engine::DestroyImmediate(t.deep.get()); }},
        {"graphic disabled", [](Redraw& t) { t.sibling->GetComponent<ui::Image>()->SetEnabled(false); }},
        {"graphic removed", [](Redraw& t) { engine::Destroy(t.sibling->GetComponent<ui::Image>().get()); }},
        {"graphic added", [](Redraw& t) { t.outer->AddComponent<ui::Image>()->SetColor({0, 0, 1, 0.5f}); }},
        {"object created", [](Redraw& t) { t.MakeBox("New", t.parent.get(), {-200, -200}, {100, 100}); }},
        {"reparented", [](Redraw& t) { t.deep->transform()->SetParent(t.overlay->transform(), false); }},
        {"rect resized", [](Redraw& t) { t.parent->transform()->SetSizeDelta({900, 300}); }},
        {"canvas sorting order", [](Redraw& t) { t.overlay->GetComponent<ui::Canvas>()->SetSortingOrder(-5); }},
        {"mask moved", [](Redraw& t) { t.masked->transform()->SetAnchoredPosition({-300, 1000}); }},
        {"mask disabled", [](Redraw& t) { t.masked->GetComponent<ui::RectMask2D>()->SetEnabled(false); }},
        {"fill amount", [](Redraw& t) {
             auto image = t.sibling->GetComponent<ui::Image>();
             image->SetType(ui::Image::Type::Filled);
             image->SetFillAmount(0.3f);
         }},
        {"line points", [](Redraw& t) { t.line->SetPoints({{-300, 0}, {0, 200}, {300, 0}}); }},
        {"tint", [](Redraw& t) { t.sibling->GetComponent<ui::Image>()->SetTint({0.5f, 0.5f, 0.5f, 1}); }},
        {"raycast target off", [](Redraw& t) { t.sibling->GetComponent<ui::Image>()->SetRaycastTarget(false); }},
        {"whole canvas deactivated", [](Redraw& t) { t.overlay->SetActive(false); }},
    };
    return changes;
}

// The step must not call the painter at all: an equal picture alone would not tell that apart from
// painting the same thing twice.
TEST_F(Redraw, AnUnchangedFrameKeepsThePictureAndTheHits) {
    int frames = painter.frames;
    View before = Kept();
    run.Step();
    EXPECT_FALSE(ui.paintedLastFrame());
    EXPECT_EQ(painter.frames, frames);
    View after = Kept();
    EXPECT_EQ(after.picture, before.picture);
    EXPECT_EQ(after.hits, Fresh().hits);
}

TEST_F(Redraw, EachChangeShowsInTheNextFrame) {
    for (const Change& c : Changes()) {
        // Fresh scene per case.
        TearDown();
        // Destroy only marks the roots; the step below carries it out. It has to run before SetUp,
        // or the old objects would still be there beside the new ones.
        for (auto& root : engine::Engine::Current().RootsOf(engine::Engine::Current().loadedScenes()[0]))
            engine::Destroy(root.get());
        run.Step();
        SetUp();
        View before = Kept();
        c.apply(*this);
        run.Step();
        // Holds also for changes that alter hits alone, such as a raycast target switched off:
        // they count as a repaint though the picture reads the same.
        EXPECT_TRUE(ui.paintedLastFrame()) << c.name;
        View kept = Kept(), fresh = Fresh();
        EXPECT_EQ(kept.picture, fresh.picture) << c.name;
        EXPECT_EQ(kept.hits, fresh.hits) << c.name;
        // Guards the case itself: if a change had no visible effect, kept and fresh would agree
        // even if the update had been missed.
        EXPECT_TRUE(kept.picture != before.picture || kept.hits != before.hits) << c.name << " changed nothing to see";
    }
}

// What lies wholly off the canvas (a page beside the one a pager shows) is not painted, so that a
// change there costs the frame nothing; slid onto the canvas, or partly on it, it is painted.
TEST_F(Redraw, WhatLiesWhollyOffTheCanvasIsNotPainted) {
    struct Place {
        const char* name;
        Vector2 centre;
        bool painted;
    };
    // The page has no image, so the caption is the only thing it draws. At x = 1920 the caption
    // spans 1620 to 2220, past the canvas edge at 960; at x = 960 it spans 660 to 1260 and is
    // partly on.
    auto page = MakeBox("Beside", canvas.get(), {0, 0}, {1920, 3416}, false);
    auto caption = MakeBox("Caption", page.get(), {0, 0}, {600, 100}, false)->AddComponent<ui::Text>();
    caption->SetText("BESIDE");
    for (const Place& p : {Place{"the next page", {1920, 0}, false}, Place{"the page shown", {0, 0}, true},
                           Place{"the page above", {0, 3416}, false}, Place{"half way in", {960, 0}, true},
                           Place{"far to the left", {-5000, 0}, false}}) {
        SCOPED_TRACE(p.name);
        page->transform()->SetAnchoredPosition(p.centre);
        run.Step();
        // The places alternate between off and on, so the caption has to vanish from the kept
        // picture as well as appear in it.
        EXPECT_EQ(painter.frame.find("BESIDE") != std::string::npos, p.painted);
        EXPECT_EQ(painter.frame, Fresh().picture);
    }
}

// Takes every ordered pair of different changes, 25 x 24 = 600 scenes, because the second change
// may fall on something the first has already moved, hidden or destroyed. The first pair that
// differs ends the test.
TEST_F(Redraw, TwoChangesInOneFrameBothShow) {
    const auto& changes = Changes();
    for (std::size_t i = 0; i < changes.size(); ++i)
        for (std::size_t j = 0; j < changes.size(); ++j) {
            if (i == j) continue;
            TearDown();
            for (auto& root : engine::Engine::Current().RootsOf(engine::Engine::Current().loadedScenes()[0]))
                engine::Destroy(root.get());
            run.Step();
            SetUp();
            // The refs of a destroyed object answer null; a second change on it is skipped.
            try {
                changes[i].apply(*this);
                // If this throws, the first change stays applied and the comparison below still
                // runs on the scene as it was left.
                changes[j].apply(*this);
            } catch (const engine::MissingReferenceError&) {
            }
            run.Step();
            View kept = Kept(), fresh = Fresh();
            ASSERT_EQ(kept.picture, fresh.picture) << changes[i].name << " + " << changes[j].name;
            ASSERT_EQ(kept.hits, fresh.hits) << changes[i].name << " + " << changes[j].name;
        }
}

TEST_F(Redraw, HitsAreAgainstWhatWasDrawnUntilTheNextFrame) {
    // Moved by an after-frame callback, once this frame is drawn: hits go on answering what the
    // player sees until the next frame draws the move.
    View shown = Kept();
    run.engine().CallAfterFrame([this] { parent->transform()->SetAnchoredPosition({300, 300}); });
    run.Step();
    EXPECT_EQ(Kept().hits, shown.hits);
    // The hierarchy has moved already, as a fresh list shows. Without this check the equality
    // above could also mean that the callback never ran.
    EXPECT_NE(Fresh().hits, shown.hits);
    run.Step();
    EXPECT_TRUE(ui.paintedLastFrame());
    EXPECT_EQ(Kept().picture, Fresh().picture);
    EXPECT_EQ(Kept().hits, Fresh().hits);
}

}  // namespace
}  // namespace uitest
