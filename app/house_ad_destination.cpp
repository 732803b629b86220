/*
 * Turns the word a house ad carries into a page of the home screen, now or later. The word is
 * looked up in a fixed table; with the home menu present its page opens at once, otherwise the
 * word is kept in `waiting` until a menu is handed in. That one slot is shared by both ways in, so
 * a newer tap replaces an older one.
 */
#include "app/house_ad_destination.h"

#include <array>

#include "app/paging_controller.h"
#include "app/ui_manageer.h"
#include "crossword/in_game_ui_script.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "online/online_ui_script.h"

namespace quabon {
namespace {

struct Destination {
    const char* opens;
    int page;
};
constexpr std::array<Destination, 5> kDestinations{
    {{"career", 0}, {"online", 1}, {"daily", 2}, {"wheel", 3}, {"custom", 1}}};

std::string waiting;

const Destination* Find(const std::string& opens) {
    // By reference, since the address returned must point into the table, not at a loop copy.
    for (const auto& d : kDestinations)
        if (opens == d.opens) return &d;
    return nullptr;
}

void Open(UI_Manageer& menu, const Destination& d) {
    if (!menu.Swiper) return;
    menu.Swiper->GoToSuitableMode(d.page, false, false);
    // The builder sits on the online page: behind the page's lock it stays closed, as its button does.
    if (std::string(d.opens) == "custom" && !menu.Swiper->online && menu.OnlineMain) menu.OnlineMain->ShowCustomBuilt();
}

UI_Manageer* HomeScreen() {
    auto object = engine::GameObject::Find("UI_Manager");
    return object ? object->GetComponent<UI_Manageer>().get() : nullptr;
}

}  // namespace

bool IsHouseAdDestination(const std::string& opens) { return Find(opens) != nullptr; }

bool OpenHouseAdDestination(const std::string& opens) {
    const Destination* d = Find(opens);
    if (!d) {
        engine::Log::warning("ads: a house ad opens \"" + opens + "\", which the game has not");
        return false;
    }
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    if (scene == "MainScene")
        if (UI_Manageer* menu = HomeScreen()) {
            // Drops an older tap, whose page would otherwise open over this one later.
            waiting.clear();
            Open(*menu, *d);
            return true;
        }
    // Stored before the level is left, so it is in place when the home screen comes.
    waiting = opens;
    if (scene == "InGame")
        if (auto object = engine::GameObject::Find("InGameUI"))
            if (auto in_game = object->GetComponent<InGameUIScript>()) in_game->Home_Screen_On_Menu_Off();
    return true;
}

void OpenWaitingHouseAdDestination(UI_Manageer& menu) {
    if (waiting.empty()) return;
    const Destination* d = Find(waiting);
    // Cleared before opening, so one tap opens one page; `d` points into the table, not into
    // `waiting`.
    waiting.clear();
    if (d) Open(menu, *d);
}

}  // namespace quabon
