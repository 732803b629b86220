// Draws the look-up popup of career level 1 with "cat" found, against a running quabon-server with
// the shipped keys, into six PNGs: the definitions, the translation into Arabic, French, Hindi and Greek,
// and the language chooser:
//   lookup_screenshot SERVER_URL OUT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "crossword/board_builder.h"
#include "crossword/grid_ui_script.h"
#include "crossword/level_catalogue_reader.h"
#include "engine/headless_runner.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "lookup/dictionary_translation_pop_ui.h"
#include "lookup/google_cloud_translation.h"
#include "lookup/look_up_builder.h"
#include "lookup/translation_script.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/sprite_catalogue.h"
#include "platform/draw/ui_painter.h"
#include "platform/platform_services.h"
#include "tools/common/offscreen_shot.h"

// Returns 2 on missing arguments, 1 when the services or the renderer cannot be set up or a
// picture cannot be saved, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: lookup_screenshot SERVER_URL OUT_DIR\n");
        return 2;
    }
    const std::string source = QUABON_SOURCE_DIR;
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    auto data_dir = std::filesystem::temp_directory_path() / "lookup_screenshot";
    // Starts from an empty data directory, so nothing stored there by an earlier run can affect
    // the pictures. It must happen before the services open it.
    std::filesystem::remove_all(data_dir);
    platform::PlatformOptions options;
    options.data_dir = data_dir;
    options.headless = true;
    auto services = platform::PlatformServices::open(options);
    if (!services.ok()) return 1;
    // Only a raw pointer is handed over; `services` keeps ownership and has to outlive its use, so
    // the pointer is cleared again before main returns normally.
    quabon::GamePlatform::Set(services.value().get());
    auto& settings = services.value()->settings();
    // Both lookups go to the one server given on the command line.
    settings.set(platform::setting::dictionary_host, argv[1]);
    settings.set(platform::setting::translation_host, argv[1]);
    platform::NetworkStatus::shared().force(platform::Reachability::Network);

    tools::OffscreenShot shot;
    if (!shot.ok()) return 1;
    auto& renderer = shot.renderer;
    auto& run = shot.run;
    auto& ui = shot.ui;
    auto& painter = shot.painter;

    auto gm = shot.AddGameManager();
    auto o = quabon::BuildInGameBoard();
    auto look = quabon::CompleteLookUpPopup(*o.lookUp, o.canvas->transform());
    run.Step();

    // The catalogue is read from the source tree set at build time, so the tool depends on that
    // tree still being there.
    std::ifstream in(source + "/data/levels/career.tsv");
    std::stringstream s;
    s << in.rdbuf();
    for (const auto& level : quabon::crossword::ReadCareerCatalogue(s.str()).levels)
        if (level.LevelID == 1) o.board->PlayCareerLevel(level);
    run.RunSeconds(0.5);
    auto& popup = *o.lookUp;
    for (const char* word : {"cat", "act"}) popup.UpdateList(word);
    o.board->ShowTranslator();
    // The definitions come from the server, so this waits for the text to appear instead of for a
    // fixed time. The half second after it gives the popup time to settle before the picture.
    run.RunUntil([&] { return !popup.DictionaryText->text().empty(); }, 600);
    run.RunSeconds(0.5);
    ui.SetPainter(&painter);
    // Runs one step before saving, so changes made just before the call are in the picture. A
    // failed save is reported and returned, but it does not stop the later shots.
    auto shoot = [&](const char* name) {
        run.Step();
        std::string error = renderer.save_png((out / name).string());
        if (!error.empty()) std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return error.empty();
    };
    bool ok = shoot("lookup_definitions.png");
    for (auto [code, name] : {std::pair{"ar", "lookup_translation_ar.png"}, std::pair{"fr", "lookup_translation_fr.png"},
                              std::pair{"hi", "lookup_translation_hi.png"}, std::pair{"el", "lookup_translation_el.png"}}) {
        // The language is set and the translator cache cleared before the click asks for a
        // translation. The wait then ends as soon as the text is not empty, so it relies on the
        // previous language's text being gone by that point.
        gm->TranslatorLanguage = code;
        look.translator->ClearTranslatorCache();
        popup.TranslationOnClick(false);
        run.RunUntil([&] { return !popup.TranslatorText->text().empty(); }, 600);
        run.RunSeconds(0.3);
        // shoot stands on the left of &&, so an earlier failure does not skip the remaining
        // pictures.
        ok = shoot(name) && ok;
    }
    // The loop ends on Greek, so French is set again before the chooser opens.
    gm->TranslatorLanguage = "fr";
    popup.ShowTranslator();
    run.RunSeconds(0.5);
    ok = shoot("lookup_language_chooser.png") && ok;
    // The painter and the services are local to main, so the pointers to them are dropped before
    // they are destroyed.
    ui.SetPainter(nullptr);
    quabon::GamePlatform::Set(nullptr);
    return ok ? 0 : 1;
}
