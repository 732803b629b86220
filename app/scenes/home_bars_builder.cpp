/*
 * Builds the home screen's top and bottom bars and hands their parts to the objects that use them
 * afterwards. Both functions reach the menu, the swiper and the texts through `h`, so those must
 * be set before either call. The swiper receives the buttons, images and sprite names, while the
 * menu keeps the bars themselves and the coin and spin counters. Several parts start hidden or
 * transparent, so a missing object on screen may simply not be switched on yet.
 */
#include "app/scenes/main_scene_parts.h"

#include <array>
#include <string>

namespace quabon::main_scene {

void BuildTopBar(Home& h, Transform* canvas) {
    UI_Manageer& m = *h.menu;
    PagingController& p = *h.swiper;
    auto bar = Rect(canvas, "TopBar", {0, 0}, {kW, kTopBarHeight}, {0.5f, 1});
    // With the pivot on its top edge, position 0 hangs the bar down from the canvas's top. A child
    // at y -150 is then centred in the 300 units of height.
    bar->transform()->SetPivot({0.5f, 1});
    m.TopBar = bar;
    p.TopBarBG = AddImage(*Stretched(bar->transform(), "TopBarBG"), "PurpleTopBar");
    p.MenuTopBar = AddButton(bar->transform(), "MenuTopBar", "Settings", {160, -150}, {190, 190}, {0, 1});
    // A light track under the page's dark level text, clear of the menu button.
    p.XpTopBar = AddButton(bar->transform(), "XpTopBar", "XpTrack", {630, -150}, {520, 150}, {0, 1});
    Transform* xp = p.XpTopBar->transform();
    p.xpProgress = AddFilledImage(*Stretched(xp, "xpProgress"), "XpFill", ui::FillMethod::Horizontal, 0.35f);
    // The badge spans -340 to -140 from the track's centre, and the track's left edge is at -260.
    // It therefore covers the track's first 120 units, which is the inset given to the text below.
    auto badge = Rect(xp, "XpBgTopBar", {-240, 0}, {200, 200});
    p.XpBgTopBar = AddImage(*badge, "PurpleXP");
    p.xpRank = AddImage(*Rect(badge->transform(), "xpRank", {0, 0}, {150, 150}), "Star");
    p.xpTxt = AddText(xp, "xpTxt", 70, Color::white(), ui::TextAnchor::MiddleCenter);
    p.xpTxt->transform()->SetOffsetMin({120, 0});  // beside the badge, not under it
    h.texts->XPTxt = p.xpTxt;
    // The purple and green buttons share one place and size, and the green one starts at alpha 0,
    // so the two can be cross-faded. Each has its own coin text, and the menu holds both, so a new
    // balance has to be written to both.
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
    // Sprite names for the swiper to switch between. The bar and the badge above are built with
    // "PurpleTopBar" and "PurpleXP", so a renamed sprite must be changed in both places.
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
    // Keeps the glass directly after the bar among the canvas's children, so it is drawn over the
    // bar and its buttons but under later siblings. Its image takes no touches, so the buttons
    // beneath still get theirs.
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
    // One row per slot, from left to right. The pointers name the fields that the loop fills, so
    // adding a slot also means changing the array size and the loop's bound.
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
        // Only the colour is cleared; the image stays a touch target, so the whole slot can be
        // pressed and not just its icon.
        button->GetComponent<ui::Image>()->SetColor({1, 1, 1, 0});
        *s.button = button;
        *s.off = AddImage(*Rect(button->transform(), "ImgOff", {0, 70}, {170, 170}), s.icon);
        *s.on = AddImage(*Rect(button->transform(), "ImgOn", {0, 70}, {190, 190}), std::string(s.icon) + "On");
        (*s.on)->gameObject()->SetActive(false);
        *s.indicator = AddImage(*Rect(button->transform(), "Indicator", {0, 12}, {200, 18}, {0.5f, 0}), "NavIndicator");
        // The label spans 50 to 140 above the bar's bottom edge and the indicator 3 to 21, so they
        // don't overlap. The label and filler fields then share this one text object.
        auto label_box = Rect(button->transform(), "Label", {0, 95}, {440, 90}, {0.5f, 0});
        *s.label = AddText(label_box->transform(), "Text", 56, kSoftWhite);
        *s.filler = *s.label;
    }
    // This has to follow the loop, which is what sets the swiper's button fields; the badges below
    // are parented to those buttons too.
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

}  // namespace quabon::main_scene
