#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_manager_script.h"
#include "app/paging_controller.h"
#include "app/ui_manageer.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "game_fixture.h"
#include "platform/device/network_status.h"
#include "platform/storage/key_value_store.h"

// A returning player on the home screen. The signed-in player's data folder is made once (a first
// start that reaches level 1), copied for each test with its Current_Level set, and started without
// the internet, so the local profile is the one in play.
class HomeTest : public ::testing::Test {
protected:
    static inline std::unique_ptr<TempDir> returning;

    static void SetUpTestSuite() {
        returning = std::make_unique<TempDir>();
        GameRun first(returning->path());
        first.Start();
        first.RunUntil([] { return static_cast<bool>(engine::GameObject::Find("GridCanvas")); });
        first.RunUntil([] { return false; }, 30);
    }
    static void TearDownTestSuite() { returning.reset(); }

    // `more` writes further profile keys before the start.
    void StartAt(int level, const std::function<void(platform::KeyValueStore&)>& more = {}) {
        std::filesystem::copy(returning->path(), dir.path(), std::filesystem::copy_options::recursive |
                                                                 std::filesystem::copy_options::overwrite_existing);
        {
            auto store = platform::KeyValueStore::open(dir / "prefs.db");
            ASSERT_TRUE(store);
            (*store)->set_int("Current_Level", level);
            if (more) more(**store);
            ASSERT_TRUE((*store)->save());
        }
        Boot();
    }
    // Starts the game on the data folder as it stands (a restart when a game ran on it before).
    void Boot() {
        ui.reset();
        run.reset();
        ui::Input::Reset();
        ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
        run = std::make_unique<GameRun>(dir.path());
        if (before_start) before_start();
        ui = std::make_unique<ui::UISystem>(run->runner->engine());
        platform::NetworkStatus::shared().set_offline(true);  // after the session, which sets it too
        run->Start();
        ASSERT_TRUE(run->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }));
        run->runner->RunSeconds(0.6);  // the first bar fades end
        menu = engine::GameObject::Find("UI_Manager")->GetComponent<quabon::UI_Manageer>();
        ASSERT_TRUE(menu);
    }

    ~HomeTest() override {
        ui.reset();
        run.reset();
        platform::NetworkStatus::shared().set_offline(false);
        ui::Input::Reset();
    }

    quabon::GameManagerScript& game() { return *quabon::GameManagerScript::Instance; }
    quabon::PagingController& swiper() { return *menu->Swiper; }

    // Screen point of an object's centre (the screen is the reference canvas here).
    static engine::Vector2 At(const engine::GameObject& object) {
        auto p = object.transform()->position();
        return ui::Screen::CanvasToScreen({p.x, p.y});
    }
    void Tap(engine::Vector2 at) {
        ui::Input::QueuePointer(1, ui::PointerPhase::Down, at);
        run->runner->Step();
        ui::Input::QueuePointer(1, ui::PointerPhase::Up, at);
        run->runner->Step();
    }
    void Tap(const engine::GameObject& object) { Tap(At(object)); }
    // A finger drag in steps of 20 pixels, a frame each.
    void Drag(engine::Vector2 from, engine::Vector2 by) {
        ui::Input::QueuePointer(1, ui::PointerPhase::Down, from);
        run->runner->Step();
        int steps = static_cast<int>(std::max(std::fabs(by.x), std::fabs(by.y)) / 20) + 1;
        for (int i = 1; i <= steps; ++i) {
            ui::Input::QueuePointer(1, ui::PointerPhase::Move, {from.x + by.x * i / steps, from.y + by.y * i / steps});
            run->runner->Step();
        }
        ui::Input::QueuePointer(1, ui::PointerPhase::Up, {from.x + by.x, from.y + by.y});
        run->runner->Step();
    }
    void BackKey() {
        ui::Input::QueueKey(ui::KeyCode::Escape, true);
        run->runner->Step();
        ui::Input::QueueKey(ui::KeyCode::Escape, false);
        run->runner->Step();
    }
    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path).get(); }

    TempDir dir;
    // Runs once the session has set its services and before the first scene: a test swaps doubles in.
    std::function<void()> before_start;
    std::unique_ptr<GameRun> run;
    std::unique_ptr<ui::UISystem> ui;
    engine::Ref<quabon::UI_Manageer> menu;
};
