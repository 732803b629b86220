#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/headless_runner.h"
#include "engine/ui/ui_system.h"
#include "platform/draw/offscreen_renderer.h"
#include "platform/draw/sprite_catalogue.h"
#include "platform/draw/ui_painter.h"

// What the screen shows after one more frame, as a 540 x 960 PNG under build/shots/ (to look at;
// nothing compares it).
inline void ShootScreen(ui::UISystem& ui, engine::HeadlessRunner& runner, const std::string& name) {
    static auto catalogue = [] {
        auto c = std::make_shared<draw::SpriteCatalogue>();
        c->load_file((std::filesystem::path(QUABON_SOURCE_DIR) / "data" / "sprites" / "catalogue.json").string());
        return c;
    }();
    draw::OffscreenRenderer renderer(540, 960, catalogue);
    if (!renderer.ok()) return;
    draw::UiPainter painter(renderer);
    ui.SetPainter(&painter);
    runner.Step();
    ui.SetPainter(nullptr);
    auto dir = std::filesystem::path(QUABON_SHOTS_DIR);
    std::filesystem::create_directories(dir);
    EXPECT_EQ(renderer.save_png((dir / (name + ".png")).string()), "");
}
