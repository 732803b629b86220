// Draws the home screen of the player in a data folder, optionally in another app language, with
// a planet's map open or with one of the menus open, into a PNG:
//   home_screenshot OUT.png DATA_DIR [PLANET|-] [LANGUAGE|-] [VIEW]
// VIEW: menu, settings (the menu with music off and notifications on), profile, exit, locked
// (the online page of a player below its unlock level), rate.
#include <cstdio>
#include <string>

#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/game_session.h"
#include "app/ui_manageer.h"
#include "app/paging_controller.h"
#include "app/exit_game.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/sprite_catalogue.h"
#include "platform/draw/ui_painter.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: home_screenshot OUT.png DATA_DIR [PLANET|-] [LANGUAGE|-] [VIEW]\n");
        return 2;
    }
    engine::Log::set_min_level(engine::LogLevel::Error);
    quabon::GameSession::Options options;
    options.data_dir = argv[2];
    options.offline = true;
    auto session = quabon::GameSession::Open(options);
    if (!session) {
        std::fprintf(stderr, "%s\n", session.error().message.c_str());
        return 1;
    }
    auto catalogue = std::make_shared<draw::SpriteCatalogue>();
    catalogue->load_file(std::string(QUABON_SOURCE_DIR) + "/data/sprites/catalogue.json");
    draw::OffscreenRenderer renderer(540, 960, catalogue);
    if (!renderer.ok()) return 1;
    ui::Screen::SetSize(540, 960);
    engine::HeadlessRunner run;
    ui::UISystem ui(run.engine());
    draw::UiPainter painter(renderer);
    (*session)->Start();
    if (!run.RunUntil([] { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }, 3000)) {
        std::fprintf(stderr, "the home screen did not open (is the player past level 5?)\n");
        return 1;
    }
    run.RunSeconds(0.5);
    if (argc > 4 && std::string(argv[4]) != "-") {
        quabon::GameManagerScript::Instance->SetAppLang(argv[4]);
        (*session)->platform().localization().set_language(argv[4]);
    }
    std::string planet = argc > 3 ? argv[3] : "-";
    auto menu = engine::GameObject::Find("UI_Manager")->GetComponent<quabon::UI_Manageer>();
    if (planet != "-") menu->OpenPlanetMap(planet);
    run.RunSeconds(2);
    std::string view = argc > 5 ? argv[5] : "";
    if (view == "menu" || view == "settings" || view == "profile" || view == "rate") {
        menu->Show_Menu_Animation();
        run.RunSeconds(1);
    }
    if (view == "settings") {
        menu->Music();
        menu->Notification();
    } else if (view == "profile") {
        menu->ShowPlayerDetails();
    } else if (view == "rate") {
        menu->RateUsOnClick();
    } else if (view == "exit") {
        menu->ExitScript->ShowExitGame();
    } else if (view == "locked") {
        quabon::GameManagerScript::Instance->OnlineTutorial = false;
        menu->Swiper->GoToSuitableMode(1, false, false);
    } else if (!view.empty() && view != "menu") {
        std::fprintf(stderr, "unknown view %s\n", view.c_str());
        return 2;
    }
    run.RunSeconds(1.5);
    ui.SetPainter(&painter);
    run.Step();
    std::string error = renderer.save_png(argv[1]);
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return error.empty() ? 0 : 1;
}
