/*
 * Builds the home scene from the bottom up: background, pages, bars, tutorials, the custom grid
 * builder and the popups, then the matchmaking objects. The Home struct carries the menu object,
 * the page navigator and the texts object through every step, and each builder adds its own links
 * to them. Steps that copy a link must therefore come after the step that sets it. Separate
 * canvases set the drawing order: 0 for the pages, 1 for the tutorials, 5 for the bars, 6 for the
 * grid builder and 10 for the popups.
 */
#include <array>

#include "app/safe_area_solution.h"
#include "app/scenes/custom_built_panel.h"
#include "app/scenes/daily_page_builder.h"
#include "app/scenes/game_scenes.h"
#include "app/scenes/main_scene_parts.h"
#include "app/scenes/scene_parts.h"
#include "career/planet_map_manager.h"
#include "career/planet_maps.h"
#include "daily/custom_grid_ui.h"
#include "daily/daily_challenge_ui.h"
#include "engine/ui/canvas.h"
#include "online/online_page_builder.h"
#include "online/online_ui_script.h"
#include "online/photon_lobby.h"
#include "online/photon_room.h"
#include "rewards/spinner.h"

namespace quabon {

using namespace main_scene;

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
    // Roots and names are matched by index, so their order must stay the same in both arrays. The
    // index also sets the place: page i lies i page widths to the right, so Daily, with i = 2,
    // starts two widths from Campaign.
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
    // These copies are taken after the page builders have filled the menu's fields. Moved above
    // them, they would copy links that are not set yet.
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
    // The component sits on the same object it adjusts, and both bars are built as children of
    // that object, so they move with it.
    safe->AddComponent<SafeAreaSolution>()->SafePanel = engine::Ref<Transform>(safe->transform());
    BuildNavBar(h, safe->transform());
    BuildTopBar(h, safe->transform());
    // Waits for BuildTopBar, because it passes TopBar on to the daily page. The wheel gets both
    // bars below for the same reason.
    LinkDailyTopBar(*h.menu->DailyUI, h.menu->TopBar);
    h.menu->SpinScript->UpperLayer = h.menu->TopBar;
    h.menu->SpinScript->LowerLayer = h.menu->NavBar;

    auto tutorial_canvas = MakeCanvasObject("TutorialCanvas", 1);
    BuildTutorials(h, tutorial_canvas->transform());
    h.menu->OnlineBtnPos = Ref<GameObject>(h.swiper->OnlineBtn->gameObject());
    h.menu->Campaign_Panel = h.swiper->Campaign;
    // Reuses the canvas of the Mercury map if it has one and adds it otherwise, so Mercury is set
    // in either case.
    h.menu->Mercury = h.menu->mercury->GetComponent<ui::Canvas>();
    if (!h.menu->Mercury) h.menu->Mercury = h.menu->mercury->AddComponent<ui::Canvas>();
    // Found by its path, so the names given above to the canvas, the pages and the campaign root
    // have to match this string. The result is dereferenced at once, which makes the map object a
    // requirement.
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
    // The online page and the builder are linked both ways with the home screen: the page can
    // reach the builder, and the builder holds the bars, the coin display and the navigator.
    h.menu->OnlineMain->CustomBuiltUI = builder->gameObject();
    h.menu->OnlineMain->NavBar = h.menu->NavBar;
    h.menu->OnlineMain->Swiper = h.swiper->gameObject();

    auto popup_canvas = MakeCanvasObject("PopupCanvas", 10);
    // Comes after the pages, bars and tutorials, since BuildPopups reads links from the pages and
    // the bars.
    BuildPopups(h, popup_canvas->transform());
    // Uses the tutorial object from BuildTutorials, the online page, and the difficulty picker
    // that is linked during BuildPopups, so it cannot move above either call.
    BuildOnlineTutorial(*h.menu->OnlineTutorial, *h.menu->OnlineMain, *h.menu->ChooseDifficulty);

    // The matchmaking lobby and its room object, asleep until a search wakes it.
    auto lobby = GameObject::Create("PhotonLobby")->AddComponent<PhotonLobby>();
    auto room = GameObject::Create("PhotonRoom");
    // Switched off before the component is added, so the room component is never attached to an
    // active object. The lobby keeps the link needed to wake it.
    room->SetActive(false);
    room->AddComponent<PhotonRoom>();
    lobby->Room = room;
}

}  // namespace quabon
