// The game's house ads, tapped as a player taps them: each says what it opens, and the tap opens
// it, from the home screen (the app-open ad's card) and from a level (the banner).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "app/app_language.h"
#include "app/game_platform.h"
#include "app/level_manager_script.h"
#include "crossword/grid_ui_script.h"
#include "crossword/in_game_ui_script.h"
#include "daily/custom_grid_ui.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "home_fixture.h"
#include "language_sweep.h"
#include "online/online_ui_script.h"
#include "rewards/ad_manager.h"
#include "services/house_ad_platform.h"

namespace {

using services::HouseAdPlatform;

// What each ad may open: the home screen's page it lands on and the words its text must hold.
struct AdRoad {
    const char* opens;
    int page;
    const char* words;
    bool builder;  // the custom-mode builder opens over the page
};
constexpr AdRoad kRoads[] = {{"career", 0, "career", false},
                             {"online", 1, "online", false},
                             {"daily", 2, "daily challenge", false},
                             {"wheel", 3, "prize wheel", false},
                             {"custom", 1, "custom mode", true}};

const AdRoad* RoadOf(const services::HouseAd& ad) {
    for (const auto& road : kRoads)
        if (ad.opens == road.opens) return &road;
    return nullptr;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

class HouseAdsTest : public HomeTest {
protected:
    HouseAdPlatform& ads() { return *quabon::ADManager::HouseAds(); }
    engine::GameObject& AdPart(const std::string& path) {
        auto* part = Find("HouseAds")->transform()->Find(path);
        EXPECT_TRUE(part) << path;
        return *part->gameObject();
    }
    void Settle(double seconds = 1) { run->runner->RunSeconds(seconds); }
    // The home screen back on a page the ad does not open, with no builder over it.
    void AwayFrom(const AdRoad& road) {
        auto* builder = menu->OnlineMain->CustomBuiltUI.get();
        if (Shown(builder)) {
            Tap(*builder->GetComponent<quabon::CustomGridUI>()->BackBtn->gameObject());
            Settle();
        }
        swiper().GoToSuitableMode(road.page == 0 ? 3 : 0, false, false);
        Settle();
    }
    // The home screen's play button, into the current career level.
    void PlayTheCurrentLevel() {
        swiper().GoToSuitableMode(0, false, false);  // the career page's play button
        Settle();
        Tap(*menu->PlayCurrentLevelButton->gameObject());
        ASSERT_TRUE(run->RunUntil([] {
            auto manager = quabon::LevelManagerScript::Instance;
            return engine::SceneManager::GetActiveScene().name() == "InGame" && manager && manager->Grid &&
                   manager->Grid->numberOfWordsInTheGrid > 0;
        }));
        Settle(1.5);
    }
    // The level's banner, loaded with the catalogue's ad (online only while it loads: the home
    // screen then stays as the offline player sees it).
    void ShowBanner(int ad) {
        platform::NetworkStatus::shared().set_offline(false);
        ads().RequestBanner();
        ads().banner.ad = ad;
        ads().banner.fails = false;
        ASSERT_TRUE(run->RunUntil([&] { return ads().BannerShown(); }));
        platform::NetworkStatus::shared().set_offline(true);
    }
    void ExpectOpened(const AdRoad& road, const std::string& text) {
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainScene") << text;
        EXPECT_EQ(swiper().pageCount, road.page) << text;
        const engine::GameObject* roots[] = {swiper().Campaign.get(), swiper().Online.get(), swiper().Daily.get(),
                                             swiper().Spinner.get()};
        EXPECT_NEAR(roots[road.page]->transform()->localPosition().x, 0, 1) << text << ": the page is on the screen";
        EXPECT_EQ(Shown(menu->OnlineMain->CustomBuiltUI.get()), road.builder) << text;
    }
};

TEST_F(HouseAdsTest, EveryAdNamesWhatItOpensAndItsCardOnTheHomeScreenOpensIt) {
    StartAt(40);
    game().OnlineTutorial = true;  // the online page opens without its first-visit tutorial
    ASSERT_FALSE(ads().catalogue().empty());
    for (int i = 0; i < static_cast<int>(ads().catalogue().size()); ++i) {
        const services::HouseAd ad = ads().catalogue()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(ad.text);
        const AdRoad* road = RoadOf(ad);
        ASSERT_TRUE(road) << "opens \"" << ad.opens << "\"";
        EXPECT_NE(Lower(ad.text).find(road->words), std::string::npos) << "the text says what the tap opens";
        AwayFrom(*road);
        ads().appOpenAd = {HouseAdPlatform::LoadState::Loaded, 0, false, i, 1};
        ads().ShowOpenAdIfAvailable();
        ASSERT_TRUE(ads().OpenAdOnScreen());
        Tap(AdPart("AppOpenAd/Card"));
        EXPECT_FALSE(ads().OpenAdOnScreen()) << "the tap closes the ad";
        Settle();
        ExpectOpened(*road, ad.text);
    }
}

// In a career level the banner's tap leaves the level as the Home button does, and the home screen
// opens on the ad's page.
TEST_F(HouseAdsTest, TheBannersTapInALevelOpensItsPageOnTheHomeScreen) {
    StartAt(40);
    game().OnlineTutorial = true;  // the online page opens without its first-visit tutorial
    for (int i = 0; i < static_cast<int>(ads().catalogue().size()); ++i) {
        const services::HouseAd ad = ads().catalogue()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(ad.text);
        const AdRoad* road = RoadOf(ad);
        ASSERT_TRUE(road);
        PlayTheCurrentLevel();
        ShowBanner(i);
        EXPECT_EQ(AdPart("Banner/Text").GetComponent<ui::Text>()->text(), ad.text);
        Tap(AdPart("Banner"));
        ASSERT_TRUE(run->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }));
        Settle(1.5);
        menu = engine::GameObject::Find("UI_Manager")->GetComponent<quabon::UI_Manageer>();
        ExpectOpened(*road, ad.text);
    }
}

// Every ad's words are in each of the seven tables, and a language chosen from the level's menu
// writes the banner's text and its tag again while it shows, as it does the level's own texts.
TEST_F(HouseAdsTest, TheBannersWordsFollowTheLanguageChosenInTheLevel) {
    StartAt(40);
    auto& library = quabon::GamePlatform::Get().localization();
    for (const auto& ad : ads().catalogue()) {
        ASSERT_FALSE(ad.key.empty()) << ad.text;
        for (auto code : quabon::AppLanguageCodes) {
            const auto* table = library.table(code);
            ASSERT_TRUE(table && table->count(ad.key)) << code << " " << ad.key;
            if (code != "en") {
                EXPECT_NE(table->at(ad.key), ad.text) << code << " " << ad.key << " is translated";
            }
        }
        EXPECT_EQ(library.table("en")->at(ad.key), ad.text);
    }
    PlayTheCurrentLevel();
    const int shown = 2;
    ShowBanner(shown);
    auto* shell = engine::GameObject::Find("InGameUI")->GetComponent<quabon::InGameUIScript>().get();
    Tap(*shell->Home_Screen_Menu_Button->gameObject());
    Settle(0.6);
    Tap(*shell->AppLangBtn->gameObject());
    Settle(0.3);
    auto& chooser = *shell->AppLangPopup;
    const std::pair<const char*, ui::Button*> choices[] = {
        {"ar", chooser.Arabic.get()}, {"de", chooser.German.get()}, {"tr", chooser.Turkish.get()},
        {"fr", chooser.French.get()}, {"es", chooser.Spanish.get()}, {"pt", chooser.Portugese.get()},
        {"en", chooser.English.get()}};
    const std::string key = ads().catalogue()[shown].key;
    for (auto [code, button] : choices) {
        SCOPED_TRACE(code);
        Tap(*button->gameObject());
        run->runner->Step();
        ASSERT_EQ(library.current_language(), code);
        ASSERT_TRUE(ads().BannerShown());
        EXPECT_EQ(AdPart("Banner/Text").GetComponent<ui::Text>()->text(),
                  languagesweep::Displayed(library.table(code)->at(key), code));
        EXPECT_EQ(AdPart("Banner/Tag").GetComponent<ui::Text>()->text(),
                  languagesweep::Displayed(library.table(code)->at("HouseAdTag"), code));
    }
}

}  // namespace
