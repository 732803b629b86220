#include <array>
#include <string>

#include "app/app_language.h"
#include "app/ignore_dragging.h"
#include "app/localization_in_main.h"
#include "app/paging_controller.h"
#include "app/safe_area_solution.h"
#include "app/scenes/custom_built_panel.h"
#include "app/scenes/game_scenes.h"
#include "app/scenes/home_parts.h"
#include "app/scenes/menu_popups.h"
#include "app/scenes/scene_parts.h"
#include "app/scenes/daily_page_builder.h"
#include "daily/daily_challenge_ui.h"
#include "daily/first_daily_challenge_arrows.h"
#include "daily/milestone_slider.h"
#include "app/exit_game.h"
#include "app/app_language.h"
#include "app/no_internet_connection.h"
#include "app/scenes/account_deletion_popup.h"
#include "daily/mode_not_available.h"
#include "social/rate_us.h"
#include "engine/ui/input_field.h"
#include "online/online_page_builder.h"
#include "online/online_ui_script.h"
#include "rewards/rewarded_ad_gift.h"
#include "online/choose_difficulty_script.h"
#include "online/online_invitation_rejection.h"
#include "online/round_invitation_script.h"
#include "online/choose_difficulty_builder.h"
#include "online/online_invitation_builder.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"
#include "rewards/rewarded_ad_gift_builder.h"
#include "rewards/spinner.h"
#include "rewards/tokens_script_in_main_scene.h"
#include "rewards/xp_bar.h"
#include "lookup/look_up_builder.h"
#include "lookup/translation_script.h"
#include "social/facebook_coins_animation.h"
#include "social/friends_list_script.h"
#include "social/friends_screens_builder.h"
#include "social/friends_tab_script.h"
#include "social/leader_board_script.h"
#include "app/ui_manageer.h"
#include "career/planet.h"
#include "career/planet_map_manager.h"
#include "career/planet_maps.h"
#include "career/planet_names.h"
#include "daily/custom_grid_ui.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"

namespace quabon {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using namespace home;

constexpr float kW = 1920;
constexpr float kTopBarHeight = 300;
constexpr float kNavBarHeight = 380;
// The navigation bar's four slots: Career, Online, Daily, Wheel.
constexpr float kFirstSlotX = -720, kSlotStep = 480;
constexpr float kDailySlotX = kFirstSlotX + 2 * kSlotStep;

struct Home {
    Ref<UI_Manageer> menu;
    Ref<PagingController> swiper;
    Ref<LocalizationInMain> texts;
    Transform* popups = nullptr;
};

// Planet icons of the solar system, by ClassID: where they stand in the career page's scrolled
// content and their size. The content scrolls by 5000 units between the three groups.
struct IconPlace {
    Vector2 at;
    float size;
};
constexpr std::array<IconPlace, 8> kIcons{{{{-350, 6050}, 175},
                                           {{350, 5550}, 200},
                                           {{-250, 4900}, 375},
                                           {{300, 4250}, 275},
                                           {{-200, 750}, 760},
                                           {{250, -750}, 610},
                                           {{-250, 4350 - 9000}, 520},
                                           {{250, 5750 - 11400}, 350}}};
constexpr std::array<int, 8> kFirstLevels{1, 56, 131, 241, 361, 486, 636, 836};

void BuildCareerPage(Home& h, Transform* page) {
    UI_Manageer& m = *h.menu;
    auto scroll_view = Stretched(page, "CareerScroll");
    auto scroll = scroll_view->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;
    auto content = Rect(scroll_view->transform(), "ScrollableInCareer", {0, 0}, {kW, 15000});
    scroll->content = Ref<Transform>(content->transform());
    m.ScrollableInCareer = content;

    std::array<Ref<GameObject>*, 8> fields{&m.mercury, &m.venus, &m.earth,  &m.mars,
                                           &m.jupiter, &m.saturn, &m.uranus, &m.neptune};
    auto planet_map = Stretched(page, "Planet_Map");
    planet_map->AddComponent<Planet_Map_Manager>();
    for (int c = 1; c <= 8; ++c) {
        const IconPlace& place = kIcons[c - 1];
        std::string name(PlanetName(c));
        auto icon = Rect(content->transform(), name, place.at, {place.size, place.size});
        icon->SetTag("Planet");
        AddImage(*icon, "", true, Color::clear());
        icon->AddComponent<ui::Button>();
        auto picture = Stretched(icon->transform(), "Picture");
        AddImage(*picture, name);
        auto lock = Rect(icon->transform(), "Lock", {0, 0}, {place.size * 0.45f, place.size * 0.45f});
        AddImage(*lock, "PlanetLock");
        auto planet = icon->AddComponent<Planet>();
        planet->minNumberToOpenPlanet = kFirstLevels[c - 1];
        planet->Open = name;
        planet->Child_Open = "Pointer";  // a clear picture over the open planet
        planet->Locked = name;
        planet->Child_Lock = "PlanetLock";
        planet->Planet_Map = planet_map;
        planet->Manager = h.menu;
        icon->GetComponent<ui::Button>()->onClick().AddListener(planet.get(), &Planet::OnPlanetClick);
        *fields[c - 1] = icon;
    }
    auto selector = Rect(content->transform(), "PlanetSelector", {0, 0}, {200, 200});
    AddImage(*selector, "Ring", false, Color::FromBytes(255, 226, 122));
    m.PlanetSelector = selector;
    auto play = AddButton(page, "PlayCurrentLevel", "GreenBtn", {0, kNavBarHeight + 150}, {560, 200}, {0.5f, 0});
    m.PlayCurrentLevelButton = play;
    m.currentLevelTxt = AddText(play->transform(), "LevelNumber", 110);
    // The map lies over the solar system and its play button, under the back button.
    planet_map->transform()->SetAsLastSibling();

    auto back_parent = Rect(page, "BackParent", {220, -kTopBarHeight - 230}, {360, 300}, {0, 1});
    auto back = AddButton(back_parent->transform(), "CampignBackBtn", "Home", {0, 0}, {353.09f, 277});
    m.BackParent = back_parent;
    // Both stay over an open map, whose buttons draw on their own sorting order.
    for (GameObject* above_map : {back_parent.get()}) {
        auto lifted = above_map->AddComponent<ui::Canvas>();
        lifted->SetOverrideSorting(true);
        lifted->SetSortingOrder(3);
    }
    m.CampignBackBtn = back;
    m.CampignBackImg = back->GetComponent<ui::Image>();
    auto ring = Rect(back->transform(), "Ring", {0, 0}, {300, 300});
    AddImage(*ring, "Ring", false, Color::FromBytes(243, 221, 154));
    ring->SetActive(false);
    m.Ring = ring;
    m.homePic = "Home";
    m.mercuryPic = "Mercury";
    m.venusPic = "Venus";
    m.earthPic = "Earth";
    m.marsPic = "Mars";
    m.jupiterPic = "Jupiter";
    m.saturnPic = "Saturn";
    m.uranusPic = "Uranus";
    m.neptunPic = "Neptune";
    auto leader_parent = Rect(page, "LeaderParent", {-220, -kTopBarHeight - 230}, {300, 300}, {1, 1});
    m.LeaderParent = leader_parent;
    auto leader_canvas = leader_parent->AddComponent<ui::Canvas>();
    leader_canvas->SetOverrideSorting(true);
    leader_canvas->SetSortingOrder(3);
    m.LeaderBoard = AddButton(leader_parent->transform(), "LeaderBoard", "Star", {0, 0}, {240, 240});
    // A swipe that starts on it does not open the leaderboard.
    auto drag_safe = m.LeaderBoard->gameObject()->AddComponent<IgnoreDragging>();
    drag_safe->MainManager = h.menu;
    drag_safe->Type = "CareerLeader";

    auto milky = Stretched(page, "Milky_Way_Panel");
    AddImage(*milky, "CareerBackground", true);
    auto galaxy = AddButton(milky->transform(), "MilkyWayCampignButton", "Galaxy", {0, 300}, {1300, 1300});
    m.MilkyWayCampignButton = galaxy;
    auto first_sun = Rect(galaxy->transform(), "FirstSun", {120, -80}, {10, 10});
    m.FirstSun = first_sun;
    auto sun = Rect(milky->transform(), "SunSelector", {0, 0}, {260, 260});
    m.SunSelectorCanvas = sun->AddComponent<ui::Canvas>();
    AddImage(*sun, "Ring", false, Color::FromBytes(255, 226, 122));
    auto solar = Rect(milky->transform(), "Solar", {0, -600}, {1600, 160});
    h.texts->solarTxt = AddText(solar->transform(), "solarTxt", 100);
    m.SolarSun = engine::Ref<GameObject>(galaxy->gameObject());
    m.SolarTitle = solar;
    auto kelper = Rect(milky->transform(), "Kelper", {-500, 1250}, {700, 140});
    h.texts->kelperTxt = AddText(kelper->transform(), "kelperTxt", 70, kSoftWhite);
    auto hr = Rect(milky->transform(), "HR", {500, 1150}, {700, 140});
    h.texts->hrTxt = AddText(hr->transform(), "hrTxt", 70, kSoftWhite);
    milky->SetActive(false);
    m.Milky_Way_Panel = milky;
}

// A locked page's overlay: its first child is the panel that says why, with the continue button.
Ref<GameObject> LockOverlay(Transform* page, const std::string& name, GameMode mode, Ref<ui::Text>& continue_text,
                            Ref<ui::Button>& button) {
    auto overlay = Stretched(page, name);
    AddImage(*overlay, "DarkLayer", true);
    auto panel = Rect(overlay->transform(), "Panel", {0, 0}, {1500, 1300});
    AddImage(*panel, "Popup", true);
    panel->transform()->SetLocalScale({0, 0, 1});
    auto lock = Rect(panel->transform(), "Lock", {0, 330}, {380, 380});
    AddImage(*lock, "PlanetLock");
    auto message = AddText(Rect(panel->transform(), "Message", {0, -60}, {1400, 300})->transform(), "Msg", 62);
    auto why = overlay->AddComponent<ModeNotAvailable>();
    why->mode = mode;
    why->MessageText = message;
    button = AddButton(panel->transform(), "Continue", "Button", {0, -400}, {800, 230});
    continue_text = AddText(button->transform(), "ContinueText", 90);
    overlay->SetActive(false);
    return overlay;
}

Ref<ui::Text> PageTitle(Transform* page, const std::string& name) {
    auto box = Rect(page, name, {0, -kTopBarHeight - 250}, {1700, 220}, {0.5f, 1});
    return AddText(box->transform(), name + "Text", 130);
}

void BuildOnlinePage(Home& h, Transform* page) {
    UI_Manageer& m = *h.menu;
    h.texts->CompetitveTitle = PageTitle(page, "CompetitveTitle");
    auto online = BuildOnlinePageObjects(page);
    m.OnlineMain = online;
    h.texts->PlayVsFriend = online->PlayVsFriend->GetComponentInChildren<ui::Text>();
    h.texts->PlayVsRandom = online->PlayVSRandom->GetComponentInChildren<ui::Text>();
    m.OnlineNotAvailable = LockOverlay(page, "OnlineNotAvailable", GameMode::Online, h.texts->OnlineContinue, m.ContinueOnlineTutorial);
}

void BuildDailyPage(Home& h, Transform* page) {
    UI_Manageer& m = *h.menu;
    auto daily = page->gameObject()->AddComponent<Daily_Challenge_UI>();
    m.DailyUI = daily;
    h.texts->DailyChallengeTitle = PageTitle(page, "DailyChallengeTitle");
    auto moon = Rect(page, "Moon", {0, 650}, {760, 760});
    AddImage(*moon, "Moon");
    BuildDailyPageContent(*daily, m, *h.swiper, page);
    m.DailyNotAvailable = LockOverlay(page, "DailyNotAvailable", GameMode::DailyChallenge, h.texts->DailyContinue, m.ContinueDailyTutorial);
}

void BuildSpinnerPage(Home& h, Transform* page) {
    h.texts->SpinnerTitle = PageTitle(page, "SpinnerTitleBox");
    auto holder = Rect(page, "PrizeWheelPage", {0, 0}, {1500, 1500});
    auto spinner = holder->AddComponent<Spinner>();
    auto wheel = Rect(holder->transform(), "PrizeWheel", {0, 150}, {1300, 1300});
    AddImage(*wheel, "PrizeWheel");
    spinner->Wheel = wheel->transform();
    BuildPrizeWheelTrays(*spinner, Spinner_Tray::SpinnerType::Main, 470, 240);
    spinner->HitText = AddText(Rect(holder->transform(), "HitText", {0, 960}, {1600, 130})->transform(), "Text", 70);
    SetLocalizedText(spinner->HitText, "SpinnerSelect");
    spinner->SelectText = AddText(Rect(holder->transform(), "SelectText", {0, 960}, {1600, 130})->transform(), "Text", 70);
    SetLocalizedText(spinner->SelectText, "SpinnerPick");
    spinner->SelectText->gameObject()->SetActive(false);
    spinner->CongratulationsText = AddText(Rect(holder->transform(), "CongratulationsText", {0, 960}, {1600, 130})->transform(), "Text", 90);
    SetLocalizedText(spinner->CongratulationsText, "Congratulate");
    spinner->CongratulationsText->gameObject()->SetActive(false);
    spinner->Shuffle_Button = AddButton(holder->transform(), "Shuffle_Button", "YellowBtn", {0, -720}, {700, 220});
    // One line, small enough for the longest caption ("Werbung ansehen") to clear the pill's ends.
    spinner->ShuffleText = AddText(spinner->Shuffle_Button->transform(), "Text", 60);
    spinner->ShuffleText->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    auto counter = Rect(spinner->Shuffle_Button->transform(), "Counter", {330, 90}, {130, 130});
    spinner->Counter = counter;
    spinner->counterBG = AddImage(*counter, "RedBtn");
    spinner->counterText = AddText(counter->transform(), "Text", 70);
    spinner->Swiper = h.swiper;
    spinner->Manager = h.menu;
    h.menu->SpinScript = spinner;
}

void BuildTopBar(Home& h, Transform* canvas) {
    UI_Manageer& m = *h.menu;
    PagingController& p = *h.swiper;
    auto bar = Rect(canvas, "TopBar", {0, 0}, {kW, kTopBarHeight}, {0.5f, 1});
    bar->transform()->SetPivot({0.5f, 1});
    m.TopBar = bar;
    p.TopBarBG = AddImage(*Stretched(bar->transform(), "TopBarBG"), "PurpleTopBar");
    p.MenuTopBar = AddButton(bar->transform(), "MenuTopBar", "Settings", {160, -150}, {190, 190}, {0, 1});
    // A light track under the page's dark level text, clear of the menu button.
    p.XpTopBar = AddButton(bar->transform(), "XpTopBar", "XpTrack", {630, -150}, {520, 150}, {0, 1});
    Transform* xp = p.XpTopBar->transform();
    p.xpProgress = AddImage(*Stretched(xp, "xpProgress"), "XpFill");
    p.xpProgress->SetType(ui::Image::Type::Filled);
    p.xpProgress->SetFillMethod(ui::FillMethod::Horizontal);
    p.xpProgress->SetFillAmount(0.35f);
    auto badge = Rect(xp, "XpBgTopBar", {-240, 0}, {200, 200});
    p.XpBgTopBar = AddImage(*badge, "PurpleXP");
    p.xpRank = AddImage(*Rect(badge->transform(), "xpRank", {0, 0}, {150, 150}), "Star");
    p.xpTxt = AddText(xp, "xpTxt", 70, Color::white(), ui::TextAnchor::MiddleCenter);
    p.xpTxt->transform()->SetOffsetMin({120, 0});  // beside the badge, not under it
    h.texts->XPTxt = p.xpTxt;
    p.CoinsTopBarPurple = AddButton(bar->transform(), "CoinsTopBarPurple", "PurpleBtn", {-330, -150}, {520, 160}, {1, 1});
    p.CoinsTopBarGreen = AddButton(bar->transform(), "CoinsTopBarGreen", "GreenBtn", {-330, -150}, {520, 160}, {1, 1});
    p.CoinsTopBarGreen->GetComponent<ui::Image>()->SetColor({1, 1, 1, 0});
    p.CoinPurple = AddText(p.CoinsTopBarPurple->transform(), "CoinPurple", 80);
    p.CoinGreen = AddText(p.CoinsTopBarGreen->transform(), "CoinGreen", 80);
    p.CoinGreen->SetColor({1, 1, 1, 0});
    auto coin = Rect(bar->transform(), "CoinIcon", {-590, -150}, {170, 170}, {1, 1});
    AddImage(*coin, "Coin");
    m.coinsTxt1 = p.CoinPurple;
    m.coinsTxt2 = p.CoinGreen;
    auto upper = Rect(bar->transform(), "UpperRequestIndicator", {250, -90}, {90, 90}, {0, 1});
    AddImage(*upper, "Badge");
    p.UpRequestsCount = AddText(upper->transform(), "UpRequestsCount", 55);
    upper->SetActive(false);
    p.UpperRequestIndicator = upper;
    p.CareerDailyTopBar = "PurpleTopBar";
    p.OnlineTopBar = "BlueTopBar";
    p.SpinnerTopBar = "SpinnerTopBar";
    p.PurpleXP = "PurpleXP";
    p.GreenXP = "GreenXP";
}

void BuildNavBar(Home& h, Transform* canvas) {
    UI_Manageer& m = *h.menu;
    PagingController& p = *h.swiper;
    auto bar = Rect(canvas, "NavBar", {0, 0}, {kW, kNavBarHeight}, {0.5f, 0});
    bar->transform()->SetPivot({0.5f, 0});
    AddImage(*bar, "NavBar", true);
    m.NavBar = bar;
    auto glass = Rect(canvas, "NavBarGlass", {-720, kNavBarHeight / 2}, {440, 340}, {0.5f, 0});
    p.NavBarGlass = AddImage(*glass, "NavGlass");
    p.CarrerGlass = "NavGlass";
    m.NavBarGlass = glass;
    glass->transform()->SetSiblingIndex(bar->transform()->GetSiblingIndex() + 1);

    struct Slot {
        const char* name;
        const char* icon;
        Ref<ui::Button>* button;
        Ref<ui::Image>* off;
        Ref<ui::Image>* on;
        Ref<ui::Image>* indicator;
        Ref<ui::Text>* label;
        Ref<ui::Text>* filler;
    };
    std::array<Slot, 4> slots{{
        {"CampaignBtn", "NavCareer", &p.CampaignBtn, &p.CampignImgOff, &p.CampignImgOn, &p.CareerIndicator, &p.careerTxt,
         &h.texts->CareerNav},
        {"OnlineBtn", "NavOnline", &p.OnlineBtn, &p.OnlineImgOff, &p.OnlineImgOn, &p.CompetitiveIndicator, &p.onlineTxt,
         &h.texts->CompetitiveNav},
        {"DailyBtn", "NavDaily", &p.DailyBtn, &p.DailyImgOff, &p.DailyImgOn, &p.DailyChallengeIndicator, &p.dailyTxt,
         &h.texts->DailyNav},
        {"SpinnerBtn", "NavSpinner", &p.SpinnerBtn, &p.SpinnerImgOff, &p.SpinnerImgOn, &p.SpinnerIndicator, &p.spinnerTxt,
         &h.texts->SpinnerNav},
    }};
    for (int i = 0; i < 4; ++i) {
        const Slot& s = slots[i];
        float x = kFirstSlotX + i * kSlotStep;
        // Each slot fills the bar's height from its bottom edge: icon above the label, inside the bar.
        auto button = AddButton(bar->transform(), s.name, "", {x, kNavBarHeight / 2}, {440, kNavBarHeight}, {0.5f, 0});
        button->GetComponent<ui::Image>()->SetColor({1, 1, 1, 0});
        *s.button = button;
        *s.off = AddImage(*Rect(button->transform(), "ImgOff", {0, 70}, {170, 170}), s.icon);
        *s.on = AddImage(*Rect(button->transform(), "ImgOn", {0, 70}, {190, 190}), std::string(s.icon) + "On");
        (*s.on)->gameObject()->SetActive(false);
        *s.indicator = AddImage(*Rect(button->transform(), "Indicator", {0, 12}, {200, 18}, {0.5f, 0}), "NavIndicator");
        auto label_box = Rect(button->transform(), "Label", {0, 95}, {440, 90}, {0.5f, 0});
        *s.label = AddText(label_box->transform(), "Text", 56, kSoftWhite);
        *s.filler = *s.label;
    }
    m.DailyBtnInNavBar = p.DailyBtn;
    p.OnlineOff = "NavOnline";
    p.OnlineLocked = "NavLocked";
    p.DailyOff = "NavDaily";
    p.DailyLocked = "NavLocked";

    auto spins = Rect(p.SpinnerBtn->transform(), "SpinnerCount", {90, 120}, {100, 100});
    AddImage(*spins, "Badge");
    m.spinCountText = AddText(spins->transform(), "spinCountText", 60);
    m.SpinnerCount = spins;
    auto bottom = Rect(p.OnlineBtn->transform(), "BottomRequestIndicator", {90, 120}, {100, 100});
    AddImage(*bottom, "Badge");
    p.DownRequestsCount = AddText(bottom->transform(), "DownRequestsCount", 60);
    bottom->SetActive(false);
    p.BottomRequestIndicator = bottom;
}

// A popup that opens by fading its own dark layer in and growing its panel from 0.
void ScaledPopup(const Popup& popup) {
    AddImage(*popup.root, "DarkLayer", true, {1, 1, 1, 0});
    popup.root->transform()->GetChild(0)->gameObject()->SetActive(false);  // the root's image is the layer
    popup.panel->transform()->SetLocalScale({0, 0, 1});
}

Ref<ui::Button> Toggle(Transform* parent, const std::string& name, const std::string& sprite, float x) {
    return AddButton(parent, name, sprite, {x, 0}, {300, 300});
}

// The side menu slides in from the left; it waits off screen at Menu_Initial_Pos.
void BuildSideMenu(Home& h, Transform* popups) {
    UI_Manageer& m = *h.menu;
    LocalizationInMain& t = *h.texts;
    auto menu = Stretched(popups, "Menu");
    AddImage(*menu, "DarkLayer", true, {1, 1, 1, 0.6f});
    m.Menu = menu;
    m.Menu_Target = Rect(popups, "Menu_Target", {0, 0}, {10, 10});
    m.Menu_Initial_Pos = Rect(popups, "Menu_Initial_Pos", {-kW, 0}, {10, 10});
    auto panel = Rect(menu->transform(), "Panel", {-160, 0}, {1600, 3200});
    AddImage(*panel, "Popup", true);
    Transform* p = panel->transform();
    t.MenuTitle = AddText(Rect(p, "Title", {0, 1450}, {1000, 180})->transform(), "TitleText", 110);
    m.Menu_Back_Button = AddButton(p, "Menu_Back_Button", "Close", {-130, -130}, {150, 150}, {1, 1});

    auto profile = Rect(p, "Profile", {0, 1080}, {1400, 420});
    m.OpenPlayerDetails = AddButton(profile->transform(), "OpenPlayerDetails", "PersonalImage", {-480, 0}, {360, 360});
    m.playerHemlet = Rect(m.OpenPlayerDetails->transform(), "Hemlet", {0, 0}, {300, 300});
    AddImage(*m.playerHemlet, "Avatar");
    m.playerMask = Rect(m.OpenPlayerDetails->transform(), "Mask", {0, 0}, {300, 300});
    m.PlayerImg = AddImage(*m.playerMask, "playerImg");
    m.playerMask->SetActive(false);
    auto name_back = Rect(profile->transform(), "NameBackdrop", {240, 0}, {880, 200});
    AddImage(*name_back, "WrittenBg", false)->SetEnabled(false);
    m.PlayerNameObj = Rect(name_back->transform(), "PlayerNameObj", {0, 0}, {860, 200});
    m.PlayerNameTxt = AddText(m.PlayerNameObj->transform(), "PlayerNameTxt", 85);
    m.PlayerNameObj->SetActive(false);

    auto toggles = Rect(p, "Toggles", {0, 640}, {1400, 320});
    m.Sound_Button = Toggle(toggles->transform(), "Sound_Button", "Sound_Button_On", -420);
    m.Music_Button = Toggle(toggles->transform(), "Music_Button", "Music_Button_On", 0);
    m.Notification_Button = Toggle(toggles->transform(), "Notification_Button", "Notification_Button_On", 420);
    m.Sound_Butto_On = "Sound_Button_On";
    m.Sound_Button_Off = "Sound_Button_Off";
    m.Music_Button_On = "Music_Button_On";
    m.Music_Button_Off = "Music_Button_Off";
    m.Notification_Button_On = "Notification_Button_On";
    m.Notification_Button_Off = "Notification_Button_Off";

    auto android = Rect(p, "AndroidLayout", {0, -420}, {1400, 1800});
    m.AndroidLayout = android;
    m.IosLayout = Rect(p, "IosLayout", {0, -420}, {1400, 1800});
    for (auto [button, text, name, y] : {std::tuple{&m.SignInWithFB, &t.FBSign, "SignInWithFB", 750.0f},
                                         std::tuple{&m.SignInWithApple, &t.AppleSign, "SignInWithApple", 520.0f}}) {
        *button = AddButton(m.IosLayout->transform(), name, "Panel", {0, y}, {1300, 200});
        *text = AddText((*button)->transform(), "Text", 75, Color::white(), ui::TextAnchor::MiddleLeft);
        (*text)->transform()->SetSizeDelta({-100, 0});
    }
    struct Entry {
        Ref<ui::Text>* text;
        Ref<ui::Button>* button;
    };
    std::array<Entry, 7> entries{{{&t.FBBtnTxt, &m.Menu_Facebook_Button},
                                  {&t.RateUsBtn, &m.RateUsButtonMenu},
                                  {&t.TranslationBtnTxt, &m.Menu_Translator_Button},
                                  {&t.AppLangText, &m.AppLanguage},
                                  {&t.PrivacyBtn, &m.PrivacyPolicy},
                                  {&t.TermsBtn, &m.TermOfUse},
                                  {&t.DeleteAccountAndroid, &m.DeleteAccountAndroid}}};
    for (int i = 0; i < 7; ++i) {
        auto entry = AddButton(android->transform(), "Entry" + std::to_string(i), "Panel", {0, 750 - i * 230.0f}, {1300, 200});
        *entries[i].text = AddText(entry->transform(), "Text", 75, Color::white(), ui::TextAnchor::MiddleLeft);
        (*entries[i].text)->transform()->SetSizeDelta({-100, 0});
        *entries[i].button = entry;
    }
    auto coins = Rect(p, "coinsMenu", {0, -1380}, {800, 120});
    m.coinsMenu = AddText(coins->transform(), "Text", 75);
    auto version = Rect(p, "Version", {0, -1500}, {900, 100});
    m.Version = AddText(version->transform(), "Text", 55, kSoftWhite);
}

// The profile popup: the player's picture with its add button and the name field.
void BuildProfilePopup(Home& h, Transform* popups) {
    UI_Manageer& m = *h.menu;
    LocalizationInMain& t = *h.texts;
    // Its first child is the panel; the dark layer is the popup's own image.
    auto popup = Stretched(popups, "PlayerInfo");
    AddImage(*popup, "DarkLayer", true);
    auto panel = Rect(popup->transform(), "Panel", {0, 0}, {1500, 1500});
    AddImage(*panel, "Popup", true);
    panel->transform()->SetLocalScale({0, 0, 1});
    Transform* p = panel->transform();
    t.EnterName = AddText(Rect(p, "Title", {0, 600}, {1300, 180})->transform(), "EnterName", 100);
    auto picture = Rect(p, "Picture", {0, 230}, {420, 420});
    AddImage(*picture, "PersonalImage");
    m.hemletInPopup = Rect(picture->transform(), "Hemlet", {0, 0}, {340, 340});
    AddImage(*m.hemletInPopup, "Avatar");
    m.maskInPopup = Rect(picture->transform(), "Mask", {0, 0}, {340, 340});
    m.PlayerImgInPopup = AddImage(*m.maskInPopup, "playerImg");
    m.maskInPopup->SetActive(false);
    m.AddImg = AddButton(picture->transform(), "AddImg", "RoundButton", {170, -170}, {130, 130});
    AddText(m.AddImg->transform(), "Plus", 100)->SetText("+");
    auto field = Rect(p, "input", {0, -150}, {1200, 200});
    AddImage(*field, "WrittenBg", true);
    m.input = field->AddComponent<ui::InputField>();
    m.input->SetCharacterLimit(UI_Manageer::kPlayerNameLimit);
    m.input->textComponent = AddText(field->transform(), "Text", 85);
    // The suggested name shows inside the field while it is empty, never beside what is typed.
    m.playerField = AddText(field->transform(), "playerField", 85, kSoftWhite);
    m.input->placeholder = m.playerField;
    m.LaterSetNameBtn = AddButton(p, "LaterSetNameBtn", "RedBtn", {-340, -560}, {600, 200});
    m.SetNameNowBtn = AddButton(p, "SetNameNowBtn", "GreenBtn", {340, -560}, {600, 200});
    t.Later = AddText(m.LaterSetNameBtn->transform(), "Text", 75);
    t.Set = AddText(m.SetNameNowBtn->transform(), "Text", 75);
    popup->SetActive(false);
    m.PlayerInfo = popup;
}

// The guides of the menu tutorials, over the career page and the bars.
void BuildTutorials(Home& h, Transform* canvas) {
    UI_Manageer& m = *h.menu;
    LocalizationInMain& t = *h.texts;
    auto layer = Stretched(canvas, "PopupLayer");
    m.PopupLayer = AddImage(*layer, "DarkLayer", false, {0, 0, 0, 0});
    layer->SetActive(false);
    auto guide = [&](const std::string& name, Ref<GameObject>& alien, Ref<ui::Text>& text, float y) {
        auto panel = Stretched(canvas, name);
        alien = Rect(panel->transform(), "Aliobi", {0, y}, {1500, 520});
        AddImage(*alien, "Popup");
        AddImage(*Rect(alien->transform(), "Alien", {-560, 0}, {300, 300}), "Alien");
        text = AddText(Rect(alien->transform(), "Msg", {170, 0}, {1050, 460})->transform(), "Text", 70);
        alien->transform()->SetLocalScale({0, 0, 1});
        panel->SetActive(false);
        return panel;
    };
    Ref<GameObject> campaign_alien;
    m.MilkyTutorial = guide("MilkyTutorial", m.MilkyAliobi, t.MilkyTutorial, -900);
    // Above the solar system's play button (whose top is at -1078).
    m.CampignTutorial = guide("CampignTutorial", campaign_alien, t.CampaignTutorial, -760);
    m.CampignAliobi = campaign_alien;
    m.CampignAliobiMsg = Ref<GameObject>(campaign_alien->transform()->GetChild(1)->gameObject());
    m.FirstDailyTutorial = guide("FirstDailyTutorial", m.AlioDaily, t.FirstDailyTutorial, -700);
    // The arrows point down at the Daily tab of the navigation bar (its third slot), just above the bar.
    auto arrows = m.FirstDailyTutorial->AddComponent<FirstDailyChallengeArrows>();
    for (auto [field, dx] : {std::pair{&arrows->Arrow1, -120.0f}, std::pair{&arrows->Arrow2, 0.0f}, std::pair{&arrows->Arrow3, 120.0f}}) {
        auto arrow = Rect(m.FirstDailyTutorial->transform(), "Arrow", {kDailySlotX + dx, kNavBarHeight + 80}, {110, 110}, {0.5f, 0});
        arrow->transform()->SetLocalRotationZ(180);
        *field = AddImage(*arrow, "UpArrow", false, {1, 1, 1, 0.5f});
    }
    auto hand = [&](Transform* parent, const std::string& name, Vector2 at) {
        auto go = Rect(parent, name, at, {200, 200});
        auto image = AddImage(*go, "Pointer", false, {1, 1, 1, 0});
        go->SetActive(false);
        return image;
    };
    // The first planet's guide comes on the Mercury map, in place of the campaign guide.
    Ref<GameObject> mercury_alien;
    Ref<ui::Text> mercury_text;
    auto mercury_guide = guide("MercuryTutorial", mercury_alien, mercury_text, -900);
    SetLocalizedText(mercury_text, "TutorialMercury");
    // It comes over the open map, whose level buttons draw on their own sorting order (2).
    auto mercury_canvas = mercury_guide->AddComponent<ui::Canvas>();
    mercury_canvas->SetOverrideSorting(true);
    mercury_canvas->SetSortingOrder(3);
    if (auto planet = m.mercury->GetComponent<Planet>()) {
        planet->MercuryTutorial = mercury_guide;
        planet->AlioboiTutorial = mercury_alien;
        planet->CampignTutorial = m.CampignTutorial;
        planet->PopupLayer = m.PopupLayer;
    }
    m.MilkyHand = hand(m.MilkyTutorial->transform(), "MilkyHand", {200, 0});
    m.CampignHand = hand(m.CampignTutorial->transform(), "CampignHand", {-250, 300});
    auto online = Stretched(canvas, "OnlineTutorial");
    online->SetActive(false);
    m.OnlineTutorial = online;
    m.OnlineHand = hand(online->transform(), "OnlineHand", {0, 0});
}

// The card top-up: a blue or purple card for coins or for a rewarded ad, over the invitation.
void BuildCardTopUp(Home& h, Transform* popups) {
    auto top_up = MakePopup(popups, "TokensPopup", {1400, 1300});
    auto tokens = top_up.root->AddComponent<TokensScriptInMainScene>();
    SetLocalizedText(top_up.title, "BuyToken");
    Transform* panel = top_up.panel->transform();
    tokens->Popup = top_up.panel;
    tokens->RequiredTokenImg = AddImage(*Rect(panel, "RequiredTokenImg", {0, 180}, {360, 360}), "BlueToken");
    tokens->coinsText = AddText(Rect(panel, "Coins", {0, -80}, {900, 120})->transform(), "Text", 70);
    tokens->GetTokenByCoin = AddButton(panel, "GetTokenByCoin", "YellowBtn", {-320, -380}, {560, 200});
    tokens->TokenPrice = AddText(tokens->GetTokenByCoin->transform(), "Text", 70);
    tokens->FreeTokenBtn = AddButton(panel, "FreeTokenBtn", "GreenBtn", {320, -380}, {560, 200});
    SetLocalizedText(AddText(tokens->FreeTokenBtn->transform(), "Text", 70), "NoTokenFree");
    tokens->BackBtn = AddButton(panel, "BackBtn", "Back", {130, -130}, {150, 150}, {0, 1});
    auto card_ad = BuildRewardedAdPopup(*popups, RewardedADGift::RewardType::OnlineCard);
    card_ad->CardInMain = true;
    card_ad->FreeCard = tokens;
    card_ad->Manager = h.menu;
    tokens->AdPopup = card_ad;
    h.menu->TokensPopup = tokens;
}

// The home screen's bars and page navigator, which a full-screen panel gives back on closing.
template <typename Screen>
void SetHomeBars(Home& h, Screen& screen) {
    screen.NavBar = h.menu->NavBar;
    screen.TopBar = h.menu->TopBar;
    screen.Swiper = Ref<GameObject>(h.swiper->gameObject());
}

// The social-network connect popup: its dark layer holds the panel; the reward's counter and coins
// lie outside it, so they stay while the popup closes.
void BuildFacebookPopup(Home& h, Transform* popups) {
    UI_Manageer& m = *h.menu;
    LocalizationInMain& t = *h.texts;
    auto layer = Stretched(popups, "FacebookPopUPLayer");
    m.FacebookPopUPLayer = AddImage(*layer, "DarkLayer", true, Color{1, 1, 1, 0});
    auto panel = Rect(layer->transform(), "Facebook_Popup", {0, 0}, {1500, 1500});
    AddImage(*panel, "Popup", true);
    panel->transform()->SetLocalScale({0, 0, 1});
    Transform* p = panel->transform();
    t.FacebookTitle = AddText(Rect(p, "Title", {0, 560}, {1300, 200})->transform(), "Text", 100);
    const std::array<Ref<ui::Text>*, 3> lines{&t.FacebookMsg, &t.FacebookMsg2, &t.FacebookMsg3};
    for (int i = 0; i < 3; ++i)
        *lines[i] = AddText(Rect(p, "Msg" + std::to_string(i + 1), {0, 280 - i * 200.0f}, {1300, 170})->transform(), "Text", 70,
                            kSoftWhite);
    m.ConnectToFacebookBtn = AddButton(p, "ConnectToFacebookBtn", "BlueBtn", {0, -450}, {700, 210});
    t.FBConnect = AddText(m.ConnectToFacebookBtn->transform(), "Text", 80);
    m.Facebook_Popup_Back_Button = AddButton(p, "Back", "Close", {-90, -90}, {150, 150}, {1, 1});
    m.Facebook_Popup = panel;
    m.FriendPanel->FacebookPopUp = layer;
    m.FacebookBtnFriendList = Ref<GameObject>(m.FriendPanel->ConnectToFacebookBtn->gameObject());
    layer->SetActive(false);

    auto bar = Rect(popups, "CoinsBar", {0, 1500}, {600, 160});
    AddImage(*bar, "WrittenBg");
    auto bar_coin = Rect(bar->transform(), "Coin", {-220, 0}, {120, 120});
    AddImage(*bar_coin, "Coin");
    m.CoinsTxtFB = AddText(Rect(bar->transform(), "Count", {60, 0}, {420, 140})->transform(), "Text", 80);
    m.FriendPanel->CoinsTxtFb = m.CoinsTxtFB;
    bar->SetActive(false);
    m.CoinsBar = bar;
    auto coins = Stretched(popups, "CoinsForFacebook");
    coins->SetActive(false);
    // Showing the object after a connection plays the reward: the coins fly into the bar's coin.
    auto reward = coins->AddComponent<FacebookCoinsAnimation>();
    for (int i = 0; i < FacebookCoinsAnimation::CoinsToLand; ++i) {
        auto coin = Rect(coins->transform(), "Coin" + std::to_string(i), {0, 0}, {120, 120});
        AddImage(*coin, "Coin");
        reward->Coins.push_back(coin);
    }
    reward->Coin = bar_coin;
    reward->CoinsBar = bar;
    reward->coinsText = m.CoinsTxtFB;
    reward->Manager = h.menu;
    m.CoinsForFacebook = coins;
}

// The friend-left popup: its first child is the panel.
void BuildFriendLeftPopup(Home& h, Transform* popups) {
    UI_Manageer& m = *h.menu;
    LocalizationInMain& t = *h.texts;
    auto popup = Stretched(popups, "FriendLeft");
    AddImage(*popup, "DarkLayer", true);
    auto panel = Rect(popup->transform(), "Panel", {0, 0}, {1400, 900});
    AddImage(*panel, "Popup", true);
    panel->transform()->SetLocalScale({0, 0, 1});
    t.FriendLeftMsg = AddText(Rect(panel->transform(), "Message", {0, 120}, {1200, 400})->transform(), "Text", 80, kSoftWhite);
    m.BackBtn = AddButton(panel->transform(), "BackBtn", "Button", {0, -280}, {600, 200});
    t.FriendLeftBack = AddText(m.BackBtn->transform(), "Text", 75);
    popup->SetActive(false);
    m.FriendLeft = popup;
}

void BuildPopups(Home& h, Transform* popups) {
    UI_Manageer& m = *h.menu;
    LocalizationInMain& t = *h.texts;

    auto exit = MakePopup(popups, "ExitGamePopup", {1500, 1000});
    ScaledPopup(exit);
    t.ExitUpper = exit.title;
    t.ExitMsg = AddText(Rect(exit.panel->transform(), "Message", {0, 60}, {1300, 300})->transform(), "ExitMsg", 75, kSoftWhite);
    auto exit_game = exit.root->AddComponent<ExitGame>();
    exit_game->Popup = exit.panel;
    exit_game->StayBtn = AddButton(exit.panel->transform(), "StayInGame", "GreenBtn", {-340, -320}, {600, 200});
    exit_game->LeaveBtn = AddButton(exit.panel->transform(), "LeaveGame", "RedBtn", {340, -320}, {600, 200});
    t.StayInGame = AddText(exit_game->StayBtn->transform(), "Text", 75);
    t.LeaveGame = AddText(exit_game->LeaveBtn->transform(), "Text", 75);
    m.ExitGamePopup = exit.root;

    BuildSideMenu(h, popups);
    BuildProfilePopup(h, popups);

    auto xp = Stretched(popups, "XpPopup");
    AddImage(*Stretched(xp->transform(), "DarkLayer"), "DarkLayer", true);
    for (const char* name : {"XpPanel", "XpLevelPanel"}) {
        auto panel = Rect(xp->transform(), name, {0, name[2] == 'P' ? 200.0f : -500.0f}, {1400, 600});
        AddImage(*panel, "Popup", true);
        panel->transform()->SetLocalScale({0, 0, 1});
    }
    Transform* xp_panel = xp->transform()->GetChild(1);
    Transform* xp_level = xp->transform()->GetChild(2);
    t.XPNext = AddText(xp_panel, "XPNext", 80);
    auto xp_bar = xp->AddComponent<XpBar>();
    xp_bar->NextUpgradeText = t.XPNext;
    xp_bar->NextUpgradeText->transform()->SetAnchoredPosition({0, 170});
    auto fill_back = Rect(xp_panel, "HemletBack", {0, -60}, {1200, 110});
    AddImage(*fill_back, "ProgressBack");
    xp_bar->Hemlet = AddImage(*Stretched(fill_back->transform(), "Hemlet"), "ProgressFill");
    xp_bar->Hemlet->SetType(ui::Image::Type::Filled);
    xp_bar->Hemlet->SetFillMethod(ui::FillMethod::Horizontal);
    xp_bar->PopUpProgressText = AddText(fill_back->transform(), "Progress", 60);
    xp_bar->PersonalImage = AddImage(*Rect(xp_level, "PersonalImage", {-450, 0}, {360, 360}), "PersonalImage");
    xp_bar->XP_Text = AddText(Rect(xp_level, "XP_Text", {0, 0}, {400, 300})->transform(), "Text", 120);
    xp_bar->RankImage = AddImage(*Rect(xp_level, "RankImage", {450, 0}, {260, 260}), "Star");
    xp_bar->ClosePopUpBtn = AddButton(xp_panel, "Close", "Close", {-90, -90}, {150, 150}, {1, 1});
    xp_bar->Ranks = {"StarEmpty", "Star"};
    xp_bar->Hemlets = {"PersonalImage"};
    xp_bar->XpInTop = engine::Ref<GameObject>(h.swiper->XpTopBar->gameObject());
    xp_bar->RankInTop = h.swiper->xpRank;
    xp_bar->ProgressInTop = h.swiper->xpProgress;
    xp_bar->UserPicInTop = h.swiper->xpUser;
    xp_bar->xpTxtInTop = h.swiper->xpTxt;
    xp_bar->Swiper = h.swiper;
    xp->SetActive(false);
    m.XP = xp_bar;
    h.swiper->Xp = xp_bar;

    m.LeaderboardScript = BuildLeaderboardScreen(popups, t);
    SetHomeBars(h, *m.LeaderboardScript);

    auto no_net = MakePopup(popups, "NoInternetPopup", {1400, 900});
    ScaledPopup(no_net);
    t.NoNetTitle = no_net.title;
    t.NoNetMessage = AddText(Rect(no_net.panel->transform(), "Message", {0, 40}, {1200, 300})->transform(), "Text", 75, kSoftWhite);
    auto no_net_popup = no_net.root->AddComponent<NoInternetConnection>();
    no_net_popup->Popup = no_net.panel;
    no_net_popup->BackBtn = AddButton(no_net.panel->transform(), "Back", "Button", {0, -300}, {600, 200});
    t.NoNetBack = AddText(no_net_popup->BackBtn->transform(), "Text", 75);
    no_net_popup->NavBar = m.NavBar;
    no_net_popup->TopBar = m.TopBar;
    no_net_popup->Swiper = h.swiper;
    m.NoInternetLayer = no_net.root->GetComponent<ui::Image>();
    m.NoInternetPOPUp = no_net.panel;

    const RatePopupParts rate = BuildRatePopup(popups);
    t.RateText = rate.text;
    t.RateHelp = rate.help;
    t.RateSure = rate.sure;
    t.RateNope = rate.nope;
    m.RateUsLayer = rate.script->gameObject()->GetComponent<ui::Image>();
    m.RateUSPOPUp = rate.script->Popup;

    auto languages = BuildAppLanguagePopup(popups);
    m.AppLangPopup = engine::Ref<GameObject>(languages->gameObject());
    t.AppLangPopup = languages;
    m.DeleteAcountPopup = BuildAccountDeletionPopup(popups, m, t);

    m.Invitation = BuildInvitationPopup(popups, m);
    // The prize wheel's rewarded-ad popup, and the card top-up with its own.
    auto wheel_ad = BuildRewardedAdPopup(*popups, RewardedADGift::RewardType::Main);
    wheel_ad->SpinnerScript = m.SpinScript;
    wheel_ad->Manager = h.menu;
    m.SpinScript->ADRewardPopup = wheel_ad;
    m.SpinScript->ADPopup = wheel_ad->gameObject();
    BuildCardTopUp(h, popups);
    m.InvitationRejected = BuildRejectionPopup(popups, m);
    m.Translator = engine::Ref<GameObject>(BuildLanguagesPanel(popups, true)->gameObject());
    m.FriendPanel = BuildFriendsScreen(popups, t);
    SetHomeBars(h, *m.FriendPanel);
    BuildFacebookPopup(h, popups);
    BuildFriendLeftPopup(h, popups);
    BuildChooseDifficulty(popups, m);
    BuildOnlinePageOverlays(*m.OnlineMain, popups, *m.ChooseDifficulty, m);
    BuildFriendPicker(popups, m);
    // An invitation comes over the pickers, and the card top-up with its ad popup over an invitation.
    std::vector<engine::Component*> over{m.Invitation.get(), m.InvitationRejected.get(), m.TokensPopup.get()};
    if (m.TokensPopup && m.TokensPopup->AdPopup) over.push_back(m.TokensPopup->AdPopup.get());
    for (auto* popup : over)
        if (popup) popup->transform()->SetAsLastSibling();
    if (auto tab = m.FriendPanel->FriendsPanel->GetComponent<FriendsTabScript>()) {
        tab->OnlineMainUI = m.OnlineMain->CompetitiveMainPanel;
        tab->PlayVsFriend = m.OnlineMain->CompetitiveVSFriend;
    }
}

}  // namespace

// "MainScene": the home screen with its four pages, the bars and the popups over them.
void BuildMainScene() {
    RegisterPlanetMaps();
    auto canvas = MakeCanvasObject("MainCanvas", 0);
    Transform* c = canvas->transform();
    auto manager_object = GameObject::Create("UI_Manager");
    Home h;
    h.menu = manager_object->AddComponent<UI_Manageer>();
    h.texts = GameObject::Create("LocalizationInMain")->AddComponent<LocalizationInMain>();

    auto background = Stretched(c, "Background");
    AddImage(*background, "MenuBackground");
    h.menu->BgToSacle.push_back(background);

    auto pages = Stretched(c, "Pages");
    auto swiper_object = Stretched(c, "Swiper");
    h.swiper = swiper_object->AddComponent<PagingController>();
    h.menu->Swiper = h.swiper;
    h.swiper->Manager = h.menu;
    std::array<Ref<GameObject>*, 4> roots{&h.swiper->Campaign, &h.swiper->Online, &h.swiper->Daily, &h.swiper->Spinner};
    const std::array<const char*, 4> names{"Campaign", "Online", "Daily", "Spinner"};
    for (int i = 0; i < 4; ++i) {
        auto root = Stretched(pages->transform(), names[i]);
        root->transform()->SetAnchoredPosition({i * PagingController::kPageWidth, 0});
        *roots[i] = root;
    }
    BuildCareerPage(h, h.swiper->Campaign->transform());
    BuildOnlinePage(h, h.swiper->Online->transform());
    BuildDailyPage(h, h.swiper->Daily->transform());
    BuildSpinnerPage(h, h.swiper->Spinner->transform());
    h.swiper->OnlineMain = h.menu->OnlineMain;
    h.swiper->DailyMain = h.menu->DailyUI;
    h.swiper->SpinScript = h.menu->SpinScript;
    h.swiper->OnlineNotAvailable = h.menu->OnlineNotAvailable;
    h.swiper->DailyNotAvailable = h.menu->DailyNotAvailable;

    // The bars keep clear of notches and system bars.
    auto safe = Stretched(c, "SafeArea");
    // Over the planet maps, whose buttons draw on their own sorting order.
    auto bars_canvas = safe->AddComponent<ui::Canvas>();
    bars_canvas->SetOverrideSorting(true);
    bars_canvas->SetSortingOrder(5);
    safe->AddComponent<SafeAreaSolution>()->SafePanel = engine::Ref<Transform>(safe->transform());
    BuildNavBar(h, safe->transform());
    BuildTopBar(h, safe->transform());
    LinkDailyTopBar(*h.menu->DailyUI, h.menu->TopBar);
    h.menu->SpinScript->UpperLayer = h.menu->TopBar;
    h.menu->SpinScript->LowerLayer = h.menu->NavBar;

    auto tutorial_canvas = MakeCanvasObject("TutorialCanvas", 1);
    BuildTutorials(h, tutorial_canvas->transform());
    h.menu->OnlineBtnPos = Ref<GameObject>(h.swiper->OnlineBtn->gameObject());
    h.menu->Campaign_Panel = h.swiper->Campaign;
    h.menu->Mercury = h.menu->mercury->GetComponent<ui::Canvas>();
    if (!h.menu->Mercury) h.menu->Mercury = h.menu->mercury->AddComponent<ui::Canvas>();
    h.menu->PlanetsParent = engine::GameObject::Find("MainCanvas/Pages/Campaign/Planet_Map")->GetComponent<Planet_Map_Manager>();

    // The builder covers the bars.
    auto builder_canvas = MakeCanvasObject("CustomBuiltCanvas", 6);
    auto builder = BuildCustomBuiltPanel(builder_canvas->transform());
    builder->NavBar = h.menu->NavBar;
    builder->TopBar = h.menu->TopBar;
    builder->BackParent = h.menu->BackParent;
    builder->Settings = h.swiper->MenuTopBar->gameObject();
    builder->CoinsPurple = h.swiper->CoinsTopBarPurple->gameObject();
    builder->Swiper = h.swiper;
    h.menu->OnlineMain->CustomBuiltUI = builder->gameObject();
    h.menu->OnlineMain->NavBar = h.menu->NavBar;
    h.menu->OnlineMain->Swiper = h.swiper->gameObject();

    auto popup_canvas = MakeCanvasObject("PopupCanvas", 10);
    BuildPopups(h, popup_canvas->transform());
    BuildOnlineTutorial(*h.menu->OnlineTutorial, *h.menu->OnlineMain, *h.menu->ChooseDifficulty);

    // The matchmaking lobby and its room object, asleep until a search wakes it.
    auto lobby = GameObject::Create("PhotonLobby")->AddComponent<PhotonLobby>();
    auto room = GameObject::Create("PhotonRoom");
    room->SetActive(false);
    room->AddComponent<PhotonRoom>();
    lobby->Room = room;
}

}  // namespace quabon
