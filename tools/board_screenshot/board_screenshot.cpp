// Draws the play screen of career level 6 after two words spelled on the wheel, into a PNG:
//   board_screenshot OUT.png
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "crossword/board_builder.h"
#include "crossword/grid_ui_script.h"
#include "crossword/letter.h"
#include "crossword/level_catalogue_reader.h"
#include "engine/headless_runner.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/sprite_catalogue.h"
#include "platform/draw/ui_painter.h"
#include "platform/platform_services.h"

namespace {

void Spell(engine::HeadlessRunner& run, const std::string& word) {
    auto letters = engine::GameObject::FindGameObjectsWithTag("Letter");
    std::vector<bool> used(letters.size());
    bool first = true;
    engine::Vector2 last;
    for (char c : word) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            auto letter = letters[i]->GetComponent<quabon::Letter>();
            if (used[i] || letter->letterText()->text() != std::string(1, static_cast<char>(std::toupper(c)))) continue;
            used[i] = true;
            last = ui::Screen::CanvasToScreen(engine::Vector2(letter->button()->position()));
            ui::Input::QueuePointer(1, first ? ui::PointerPhase::Down : ui::PointerPhase::Move, last);
            run.Step();
            first = false;
            break;
        }
    }
    ui::Input::QueuePointer(1, ui::PointerPhase::Up, last);
    run.Step();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: board_screenshot OUT.png\n");
        return 2;
    }
    const std::string source = QUABON_SOURCE_DIR;
    auto data_dir = std::filesystem::temp_directory_path() / "board_screenshot";
    std::filesystem::remove_all(data_dir);
    platform::PlatformOptions options;
    options.data_dir = data_dir;
    options.headless = true;
    options.offline = true;
    auto services = platform::PlatformServices::open(options);
    if (!services.ok()) return 1;
    quabon::GamePlatform::Set(services.value().get());

    auto catalogue = std::make_shared<draw::SpriteCatalogue>();
    catalogue->load_file(source + "/data/sprites/catalogue.json");
    draw::OffscreenRenderer renderer(540, 960, catalogue);
    if (!renderer.ok()) return 1;
    ui::Screen::SetSize(540, 960);
    engine::HeadlessRunner run;
    ui::UISystem ui(run.engine());
    draw::UiPainter painter(renderer);

    auto manager = engine::GameObject::Create("GameManager");
    auto gm = manager->AddComponent<quabon::GameManagerScript>();
    gm->SetEnabled(false);
    manager->AddComponent<quabon::AudioManagerScript>();
    gm->Current_Level = 6;
    auto o = quabon::BuildInGameBoard();
    run.Step();

    std::ifstream in(source + "/data/levels/career.tsv");
    std::stringstream s;
    s << in.rdbuf();
    for (const auto& level : quabon::crossword::ReadCareerCatalogue(s.str()).levels)
        if (level.LevelID == 6) o.board->PlayCareerLevel(level);
    run.RunSeconds(1.2);
    Spell(run, "rat");
    run.RunSeconds(1.0);
    Spell(run, "trap");
    run.RunSeconds(0.3);  // the letters have landed; the spelled-word box hides at 0.5 s
    ui.SetPainter(&painter);
    run.Step();
    std::string error = renderer.save_png(argv[1]);
    quabon::GamePlatform::Set(nullptr);
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return error.empty() ? 0 : 1;
}
