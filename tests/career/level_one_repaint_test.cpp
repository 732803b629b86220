// The first level's guide, painted only where its frames change, shows what a full paint shows.
#include <memory>

#include "../ui/both_painters.h"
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

// Both renderers receive the same drawing through BothPainters, but only kept runs incrementally,
// so full is the reference that its pixels are held against.
TEST_F(RewardPopupTest, TheFirstGuidesFramesRepaintAroundTheHandAndShowWhatAFullPaintShows) {
    auto catalogue = std::make_shared<draw::SpriteCatalogue>();
    ASSERT_EQ(catalogue->load_file((platform::assets_dir() / "sprites" / "catalogue.json").string()), "");
    draw::OffscreenRenderer kept(540, 960, catalogue), full(540, 960, catalogue);
    ASSERT_TRUE(kept.ok() && full.ok());
    kept.set_incremental(true);
    draw::UiPainter kept_painter(kept), full_painter(full);
    uitest::BothPainters both(kept_painter, full_painter);

    gm->Current_Level = 1;
    quabon::Reward_Popups_Manager::Popup_Index = quabon::PopupIndexForCareerLevel(1);
    ClearWheel();
    PlayCareer(1);
    Wait(1.5);  // the scale-in and the first step
    ASSERT_TRUE(o.tutorial->Hand->activeSelf()) << "the hand traces the first word";
    // The painter goes in only once the first step is up, so the counts below start with the hand
    // already tracing.
    ui.SetPainter(&both);
    int painted = 0, small = 0;
    for (int frame = 0; frame < 150; ++frame) {
        run.Step();
        // A frame without a paint gives nothing new to compare, and it must not enter the counts
        // either.
        if (!ui.paintedLastFrame()) continue;
        ++painted;
        // A tenth of the surface is 51840 pixels, and a repaint below that counts as small.
        if (kept.painted_pixels() < 540 * 960 / 10) ++small;
        const auto a = kept.pixels(), b = full.pixels();
        std::size_t differ = 0;
        for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
        ASSERT_EQ(differ, 0u) << "frame " << frame;
    }
    // The painters are locals while ui belongs to the fixture, so ui has to let go of them before
    // they are destroyed.
    ui.SetPainter(nullptr);
    EXPECT_GT(painted, 100) << "the hand moves every frame";
    // The slack of two leaves room for the first full paint and one more large frame.
    EXPECT_GE(small, painted - 2) << "after the first frame, only around what moved";
}

}  // namespace
}  // namespace careertest
