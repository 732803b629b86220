// The first level's guide, painted only where its frames change, shows what a full paint shows.
#include <memory>

#include "crossword/reward_popups_manager.h"
#include "crossword/tutorial_script.h"
#include "career/career_reward_table.h"
#include "engine/ui/painter.h"
#include "platform/config/paths.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/ui_painter.h"
#include "reward_popup_fixture.h"

namespace careertest {
namespace {

// Hands every frame to two painters.
class BothPainters final : public ui::Painter {
public:
    BothPainters(ui::Painter& a, ui::Painter& b) : a_(a), b_(b) {}
    void BeginFrame() override { a_.BeginFrame(), b_.BeginFrame(); }
    void DrawSprite(const ui::SpriteDraw& d) override { a_.DrawSprite(d), b_.DrawSprite(d); }
    void DrawText(const ui::TextDraw& d) override { a_.DrawText(d), b_.DrawText(d); }
    void DrawLine(const ui::LineDraw& d) override { a_.DrawLine(d), b_.DrawLine(d); }
    void SetClip(const std::optional<engine::Rect>& clip) override { a_.SetClip(clip), b_.SetClip(clip); }
    void EndFrame() override { a_.EndFrame(), b_.EndFrame(); }
    const ui::TextMeasurer& measurer() const override { return a_.measurer(); }

private:
    ui::Painter& a_;
    ui::Painter& b_;
};

TEST_F(RewardPopupTest, TheFirstGuidesFramesRepaintAroundTheHandAndShowWhatAFullPaintShows) {
    auto catalogue = std::make_shared<draw::SpriteCatalogue>();
    ASSERT_EQ(catalogue->load_file((platform::assets_dir() / "sprites" / "catalogue.json").string()), "");
    draw::OffscreenRenderer kept(540, 960, catalogue), full(540, 960, catalogue);
    ASSERT_TRUE(kept.ok() && full.ok());
    kept.set_incremental(true);
    draw::UiPainter kept_painter(kept), full_painter(full);
    BothPainters both(kept_painter, full_painter);

    gm->Current_Level = 1;
    quabon::Reward_Popups_Manager::Popup_Index = quabon::PopupIndexForCareerLevel(1);
    ClearWheel();
    PlayCareer(1);
    Wait(1.5);  // the scale-in and the first step
    ASSERT_TRUE(o.tutorial->Hand->activeSelf()) << "the hand traces the first word";
    ui.SetPainter(&both);
    int painted = 0, small = 0;
    for (int frame = 0; frame < 150; ++frame) {
        run.Step();
        if (!ui.paintedLastFrame()) continue;
        ++painted;
        if (kept.painted_pixels() < 540 * 960 / 10) ++small;
        const auto a = kept.pixels(), b = full.pixels();
        std::size_t differ = 0;
        for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
        ASSERT_EQ(differ, 0u) << "frame " << frame;
    }
    ui.SetPainter(nullptr);
    EXPECT_GT(painted, 100) << "the hand moves every frame";
    EXPECT_GE(small, painted - 2) << "after the first frame, only around what moved";
}

}  // namespace
}  // namespace careertest
