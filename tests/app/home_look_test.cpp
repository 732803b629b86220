// What the home screen draws, as rules over the drawn objects: the bars hold their buttons and
// nothing of the page behind shows over them. QUABON_TEST_SHOTS=DIR writes the frames looked at.
#include "../ui/drawn_frame.h"
#include "home_fixture.h"

namespace {

// On a planet map, scrolled so that its level buttons pass under the navigation bar: the bar holds
// its icons and labels, and no level button is drawn over it.
TEST_F(HomeTest, TheNavigationBarHoldsItsButtonsOverThePlanetMaps) {
    StartAt(10);
    drawn::Camera camera(*ui);
    auto* mercury = Find("Mercury");
    ASSERT_TRUE(mercury);
    Tap(*mercury);
    run->runner->RunSeconds(1.6);
    for (float by : {0.f, 400.f, 900.f}) {
        if (by > 0) Drag({960, 1400}, {0, by});
        run->runner->RunSeconds(0.8);
        drawn::Frame frame = camera.Take("planet_map_" + std::to_string(static_cast<int>(by)));
        SCOPED_TRACE(by);
        engine::GameObject& bar = *menu->NavBar;
        EXPECT_TRUE(frame.PanelHolds(bar));
        EXPECT_TRUE(frame.NothingOver(bar, bar, {menu->NavBarGlass.get()}));
    }
}

// The top bar: the level pill clear of the menu button, its text beside its badge.
TEST_F(HomeTest, TheTopBarsLevelPillStandsClearOfTheMenuButton) {
    StartAt(10);
    drawn::Camera camera(*ui);
    drawn::Frame frame = camera.Take("home_top_bar");
    auto& pager = swiper();
    auto gear = frame.Of(*pager.MenuTopBar->gameObject());
    auto badge = frame.Of(*pager.XpBgTopBar->gameObject());
    auto text = frame.Of(*pager.xpTxt->gameObject());
    ASSERT_FALSE(gear.empty() || badge.empty() || text.empty());
    EXPECT_TRUE(drawn::Frame::Apart({gear.front(), badge.front()}));
    EXPECT_TRUE(drawn::Frame::Apart({text.front(), badge.front()}));
    EXPECT_TRUE(frame.PanelHolds(*pager.XpTopBar->gameObject(), pager.xpTxt->gameObject()));
}

}  // namespace
