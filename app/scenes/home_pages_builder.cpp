/*
 * Fills three of the home screen's pages and stores their parts in the menu and the texts, so both
 * must exist in `h` beforehand. The online and daily pages follow one pattern: a title, the page's
 * own content from another builder, then a hidden lock overlay. The overlay is added last so that
 * it lies over everything built before it. The prize wheel has no overlay and is assembled here
 * piece by piece around its spinner component.
 */
#include "app/scenes/main_scene_parts.h"

#include "app/app_language.h"
#include "app/game_mode.h"
#include "app/scenes/daily_page_builder.h"
#include "daily/daily_challenge_ui.h"
#include "daily/mode_not_available.h"
#include "online/online_page_builder.h"
#include "online/online_ui_script.h"
#include "rewards/spinner.h"

namespace quabon::main_scene {

// The online, daily and prize-wheel pages; the career page has a file of its own.

namespace {

// A locked page's overlay: its first child is the panel that says why, with the continue button.
Ref<GameObject> LockOverlay(Transform* page, const std::string& name, GameMode mode, Ref<ui::Text>& continue_text,
                            Ref<ui::Button>& button) {
    // The dark image sits on the overlay object itself and takes touches, so the page beneath
    // can't be pressed while it shows. That also leaves the panel as child 0.
    auto overlay = DarkLayer(page, name);
    // The panel starts at scale 0, so activating the overlay alone shows only the dark layer; the
    // panel must also be grown.
    auto panel = GrowingPanel(overlay->transform(), "Panel", {1500, 1300});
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

// The top bar takes 300 units, so the title's centre is 550 below the page's top. Its box spans
// 440 to 660, which leaves 140 units under the bar.
Ref<ui::Text> PageTitle(Transform* page, const std::string& name) {
    auto box = Rect(page, name, {0, -kTopBarHeight - 250}, {1700, 220}, {0.5f, 1});
    return AddText(box->transform(), name + "Text", 130);
}

}  // namespace

void BuildOnlinePage(Home& h, Transform* page) {
    UI_Manageer& m = *h.menu;
    h.texts->CompetitveTitle = PageTitle(page, "CompetitveTitle");
    auto online = BuildOnlinePageObjects(page);
    m.OnlineMain = online;
    // The captions are looked up inside the finished buttons, so the online objects must be built
    // first and each button needs a text beneath it.
    h.texts->PlayVsFriend = online->PlayVsFriend->GetComponentInChildren<ui::Text>();
    h.texts->PlayVsRandom = online->PlayVSRandom->GetComponentInChildren<ui::Text>();
    m.OnlineNotAvailable = LockOverlay(page, "OnlineNotAvailable", GameMode::Online, h.texts->OnlineContinue, m.ContinueOnlineTutorial);
}

void BuildDailyPage(Home& h, Transform* page) {
    UI_Manageer& m = *h.menu;
    auto daily = page->gameObject()->AddComponent<Daily_Challenge_UI>();
    m.DailyUI = daily;
    h.texts->DailyChallengeTitle = PageTitle(page, "DailyChallengeTitle");
    // Built before the page's content so that the moon is drawn behind it.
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
    // Set before the trays are built, since that call is given the spinner and no wheel of its
    // own.
    spinner->Wheel = wheel->transform();
    BuildPrizeWheelTrays(*spinner, Spinner_Tray::SpinnerType::Main, 470, 240);
    // Three messages share this place and only this one starts visible, so showing another means
    // hiding the current one. The wheel's top is at 150 + 650 = 800 and the text box starts at
    // 895.
    spinner->HitText = Label(holder->transform(), "HitText", {0, 960}, {1600, 130}, 70);
    SetLocalizedText(spinner->HitText, "SpinnerSelect");
    spinner->SelectText = Label(holder->transform(), "SelectText", {0, 960}, {1600, 130}, 70);
    SetLocalizedText(spinner->SelectText, "SpinnerPick");
    spinner->SelectText->gameObject()->SetActive(false);
    spinner->CongratulationsText = Label(holder->transform(), "CongratulationsText", {0, 960}, {1600, 130}, 90);
    SetLocalizedText(spinner->CongratulationsText, "Congratulate");
    spinner->CongratulationsText->gameObject()->SetActive(false);
    spinner->Shuffle_Button = AddButton(holder->transform(), "Shuffle_Button", "YellowBtn", {0, -720}, {700, 220});
    // One line, small enough for the longest caption ("Werbung ansehen") to clear the pill's ends.
    spinner->ShuffleText = AddText(spinner->Shuffle_Button->transform(), "Text", 60);
    spinner->ShuffleText->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    // The button reaches 350 by 110 from its centre and the counter 395 by 155, so the badge
    // overhangs the top right corner by 45 units each way.
    auto counter = Rect(spinner->Shuffle_Button->transform(), "Counter", {330, 90}, {130, 130});
    spinner->Counter = counter;
    spinner->counterBG = AddImage(*counter, "RedBtn");
    spinner->counterText = AddText(counter->transform(), "Text", 70);
    // The links run both ways: the spinner gets the swiper and the menu, and the menu gets the
    // spinner.
    spinner->Swiper = h.swiper;
    spinner->Manager = h.menu;
    h.menu->SpinScript = spinner;
}

}  // namespace quabon::main_scene
