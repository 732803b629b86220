#pragma once

// What every screenshot tool sets up: the sprite catalogue, a 540 x 960 off-screen renderer, a
// headless engine with its UI, and a game manager that runs none of its start-up.

#include <memory>
#include <string>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "engine/game_object.h"
#include "engine/headless_runner.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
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
