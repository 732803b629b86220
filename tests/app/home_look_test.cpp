// What the home screen draws, as rules over the drawn objects: the bars hold their buttons and
// nothing of the page behind shows over them. QUABON_TEST_SHOTS=DIR writes the frames looked at.
#include "../ui/drawn_frame.h"
#include "app/app_language.h"
#include "daily/daily_challenge_ui.h"
#include "home_fixture.h"
#include "online/online_ui_script.h"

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

// The daily page's next-prize preview of the first milestone (coins, a spin, a hint): each prize
// shows a picture of its own, painted where the badge's middle is, and its count on its badge.
TEST_F(HomeTest, TheDailyPrizePreviewShowsEachPrizesPicture) {
    StartAt(12, [](platform::KeyValueStore& store) { store.set_int("OnlineTutorial", 1); });
    drawn::Camera camera(*ui);
    Tap(*swiper().DailyBtn->gameObject());
    run->runner->RunSeconds(1.5);
    auto& daily = *menu->DailyUI;
    Tap(*daily.AlioGift->gameObject());
    run->runner->RunSeconds(1);
    drawn::Frame frame = camera.Take("daily_preview");
    for (auto* badge : {daily.coinRwd.get(), daily.spinRwd.get(), daily.hintRwd.get()}) {
        SCOPED_TRACE(badge->name());
        ASSERT_TRUE(Shown(badge));
        auto* picture = badge->transform()->Find("Picture");
        ASSERT_TRUE(picture);
        auto drawn = frame.Of(*picture->gameObject());
        ASSERT_FALSE(drawn.empty());
        EXPECT_TRUE(frame.PaintedAtMiddle(*drawn.front())) << drawn::Describe(*drawn.front());
    }
    EXPECT_TRUE(frame.TextsFitTheirBackings());
}

// The guides after level 5, over the galaxy and then the solar system: their cards hold their
// words and keep clear of the page's play button.
TEST_F(HomeTest, TheCareerGuidesKeepClearOfThePlayButton) {
    for (const char* language : {"en", "de", "ar"}) {
        SCOPED_TRACE(language);
        StartAt(6, [&](platform::KeyValueStore& store) { store.set_string("AppLang", language); });
        game().returnFromIngameForTutorial = true;
        game().StartRoutine(game().LoadScene("MainScene"));
        ASSERT_TRUE(run->RunUntil([&] { return Find("UI_Manager") && Shown(Find("TutorialCanvas/MilkyTutorial")); }));
        menu = Find("UI_Manager")->GetComponent<quabon::UI_Manageer>();
        drawn::Camera camera(*ui);
        // The galaxy's panel covers the solar system's play button; over the solar system it shows.
        auto look = [&](const std::string& name, engine::GameObject& guide, bool play_shows) {
            SCOPED_TRACE(name);
            drawn::Frame frame = camera.Take(name + "_" + language);
            auto card = frame.Of(guide);
            auto play = frame.Of(*menu->PlayCurrentLevelButton->gameObject());
            ASSERT_FALSE(card.empty());
            if (play_shows) {
                ASSERT_FALSE(play.empty());
                EXPECT_TRUE(drawn::Frame::Apart({card.front(), play.front()}));
            }
            EXPECT_TRUE(frame.PanelHolds(guide, nullptr, drawn::Frame::What::Texts));
        };
        run->runner->RunSeconds(1);
        look("milky_way_guide", *menu->MilkyAliobi, false);
        Tap(*menu->MilkyWayCampignButton->gameObject());
        run->runner->RunSeconds(1);
        ASSERT_TRUE(Shown(menu->CampignTutorial.get()));
        look("campaign_guide", *menu->CampignAliobi, true);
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

// The online page's first visit: the tutorial's Next stands between the streak track and the mode
// buttons, covering neither, and the modes' labels keep clear of their pills' rounded ends in the
// languages of the longest labels.
TEST_F(HomeTest, TheOnlinePageKeepsItsLabelsAndTutorialClearOfEachOther) {
    for (const char* language : {"pt", "es", "ar"}) {
        SCOPED_TRACE(language);
        StartAt(60, [&](platform::KeyValueStore& store) { store.set_string("AppLang", language); });
        drawn::Camera camera(*ui);
        Tap(*swiper().OnlineBtn->gameObject());
        run->runner->RunSeconds(1.5);
        auto* next = Find("Next");
        ASSERT_TRUE(Shown(next)) << "the tutorial opens";
        drawn::Frame frame = camera.Take(std::string("online_tutorial_") + language);
        auto* track = Find("StreakTrack");
        auto& page = *menu->OnlineMain;
        for (auto* button : {page.PlayVsFriend.get(), page.PlayVSRandom.get(), page.CustomBuilt.get()}) {
            auto own = frame.Of(*button->gameObject());
            ASSERT_FALSE(own.empty());
            const engine::Rect pill = own.front()->rect;
            for (const drawn::Item* label : frame.Texts(*button->gameObject()))
                EXPECT_TRUE(label->rect.xMin() >= pill.xMin() + pill.height / 3 && label->rect.xMax() <= pill.xMax() - pill.height / 3)
                    << drawn::Describe(*label) << " reaches into the rounded ends of " << drawn::Describe(*own.front());
            EXPECT_TRUE(drawn::Frame::Apart({frame.Of(*next).front(), own.front()}));
        }
        ASSERT_TRUE(track);
        EXPECT_TRUE(drawn::Frame::Apart({frame.Of(*next).front(), frame.Of(*track).front()}));
    }
}

// The word-length picker dims the page it opens over: nothing of the page shows on it.
TEST_F(HomeTest, TheWordLengthPickerStandsOverADimLayer) {
    StartAt(60, [](platform::KeyValueStore& store) { store.set_int("OnlineTutorial", 1); });
    drawn::Camera camera(*ui);
    Tap(*swiper().OnlineBtn->gameObject());
    run->runner->RunSeconds(1.5);
    auto& page = *menu->OnlineMain;
    menu->Token->gameObject()->SetActive(true);  // as a mode's button opens it, online
    run->runner->RunSeconds(1.5);
    ASSERT_TRUE(Shown(page.ChooseTokens.get()));
    drawn::Frame frame = camera.Take("word_length_picker");
    // Its own drawing, first, is a dim layer over the whole screen; its rounded panel comes after.
    auto own = frame.Of(*page.ChooseTokens);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.front()->content, "DarkLayer");
    EXPECT_TRUE(drawn::Frame::Inside(ui::Screen::canvasRect(), own.front()->rect, 1));
    EXPECT_TRUE(frame.NothingOver(*page.ChooseTokens, *page.ChooseTokens));
}

// The daily page's arrows stand beside the track's rings, on none of them, whole.
TEST_F(HomeTest, TheDailyPagesArrowsStandClearOfTheMilestones) {
    StartAt(60);
    drawn::Camera camera(*ui);
    Tap(*swiper().DailyBtn->gameObject());
    run->runner->RunSeconds(1.5);
    auto* right = Find("rightArrow");
    ASSERT_TRUE(Shown(right));
    drawn::Frame frame = camera.Take("daily_page");
    auto* track = Find("Milestone_Scroll");
    ASSERT_TRUE(track);
    for (const char* name : {"rightArrow", "leftArrow"}) {
        auto* arrow = Find(name);
        if (!Shown(arrow) || frame.Of(*arrow).empty()) continue;
        EXPECT_NEAR(frame.Of(*arrow).front()->rect.height, frame.Of(*arrow).front()->rect.width, 1) << name << " is cut";
        for (int i = 0; i < track->transform()->childCount(); ++i) {
            auto ring = frame.Of(*track->transform()->GetChild(i)->gameObject());
            if (ring.empty()) continue;
            // The rings are round: the arrow's disc stays outside the ring's.
            const engine::Rect a = frame.Of(*arrow).front()->rect, r = ring.front()->rect;
            const float dx = (a.xMin() + a.xMax() - r.xMin() - r.xMax()) / 2, dy = (a.yMin() + a.yMax() - r.yMin() - r.yMax()) / 2;
            EXPECT_GE(std::hypot(dx, dy), (r.width + a.width) / 2) << name << " on " << drawn::Describe(*ring.front());
        }
    }
}

// A player without a name meets the name popups (the side menu's profile and the online page's
// first visit): the default name is drawn once, greyed in the empty field, and nowhere else.
TEST_F(HomeTest, TheNamePopupsShowTheDefaultNameOnceInTheirField) {
    StartAt(60, [](platform::KeyValueStore& store) {
        store.set_string("PlayerName", "");
        store.set_int("OnlineTutorial", 1);
    });
    drawn::Camera camera(*ui);
    auto check = [&](const char* name, ui::InputField& field, engine::GameObject& popup) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Shown(&popup));
        EXPECT_EQ(field.text(), "") << "nothing is prefilled";
        drawn::Frame frame = camera.Take(name);
        const std::string shown = quabon::LocalizedText("player1");
        std::vector<const drawn::Item*> names;
        for (const drawn::Item* text : frame.Texts(popup))
            if (text->content == shown) names.push_back(text);
        ASSERT_EQ(names.size(), 1u) << "the default name is drawn once";
        EXPECT_TRUE(frame.PanelHolds(*field.gameObject(), names.front()->object));
    };
    Tap(*swiper().MenuTopBar->gameObject());
    run->runner->RunSeconds(1.2);
    Tap(*menu->OpenPlayerDetails->gameObject());
    run->runner->RunSeconds(1);
    check("profile_popup_name", *menu->input, *menu->PlayerInfo);
    BackKey();
    run->runner->RunSeconds(0.8);
    BackKey();
    run->runner->RunSeconds(0.8);
    Tap(*swiper().OnlineBtn->gameObject());
    run->runner->RunSeconds(1.5);
    auto& page = *menu->OnlineMain;
    check("online_name_popup", *page.input, *page.SetNameObj);
}

}  // namespace
