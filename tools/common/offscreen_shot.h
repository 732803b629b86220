#pragma once

// What every screenshot tool sets up: the sprite catalogue, a 540 x 960 off-screen renderer, a
// headless engine with its UI, and a game manager that runs none of its start-up.

#include <filesystem>
#include <memory>
#include <string>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "app/game_platform.h"
#include "platform/platform_services.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/sprite_catalogue.h"
#include "platform/draw/ui_painter.h"

namespace tools {

inline std::shared_ptr<draw::SpriteCatalogue> LoadShotCatalogue() {
    auto catalogue = std::make_shared<draw::SpriteCatalogue>();
    catalogue->load_file(std::string(QUABON_SOURCE_DIR) + "/data/sprites/catalogue.json");
    ui::Screen::SetSize(540, 960);
    return catalogue;
}

// Platform services on a fresh data folder of that name under the temporary folder, offline and
// headless, handed to the game; null when they do not open.
inline std::unique_ptr<platform::PlatformServices> OpenShotServices(const std::string& name) {
    auto data_dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(data_dir);
    platform::PlatformOptions options;
    options.data_dir = data_dir;
    options.headless = true;
    options.offline = true;
    auto services = platform::PlatformServices::open(options);
    if (!services.ok()) return nullptr;
    auto opened = std::move(services.value());
    quabon::GamePlatform::Set(opened.get());
    return opened;
}

struct OffscreenShot {
    std::shared_ptr<draw::SpriteCatalogue> catalogue = LoadShotCatalogue();
    draw::OffscreenRenderer renderer{540, 960, catalogue};
    engine::HeadlessRunner run;
    ui::UISystem ui{run.engine()};
    draw::UiPainter painter{renderer};

    bool ok() const { return renderer.ok(); }

    // The game manager of the play scene, disabled so that it starts nothing.
    engine::Ref<quabon::GameManagerScript> AddGameManager() {
        auto manager = engine::GameObject::Create("GameManager");
        auto gm = manager->AddComponent<quabon::GameManagerScript>();
        gm->SetEnabled(false);
        manager->AddComponent<quabon::AudioManagerScript>();
        return gm;
    }
};

}  // namespace tools
