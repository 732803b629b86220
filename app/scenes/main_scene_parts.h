#pragma once

#include <string>

#include "app/localization_in_main.h"
#include "app/paging_controller.h"
#include "app/scenes/home_parts.h"
#include "app/ui_manageer.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/transform.h"

// The main scene's builders, one file a part of the home screen, and what they share.
namespace quabon::main_scene {

using namespace home;

constexpr float kW = 1920;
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

// The four pages, side by side under the page navigator.
void BuildCareerPage(Home& h, Transform* page);
void BuildOnlinePage(Home& h, Transform* page);
void BuildDailyPage(Home& h, Transform* page);
void BuildSpinnerPage(Home& h, Transform* page);

// The bars over the pages.
void BuildTopBar(Home& h, Transform* canvas);
void BuildNavBar(Home& h, Transform* canvas);

// The side menu and the profile popup it opens.
void BuildSideMenu(Home& h, Transform* popups);
void BuildProfilePopup(Home& h, Transform* popups);

// The guides of the menu tutorials.
void BuildTutorials(Home& h, Transform* canvas);

// Every popup over the home screen, in drawing order.
void BuildPopups(Home& h, Transform* popups);

}  // namespace quabon::main_scene
