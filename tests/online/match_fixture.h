#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../app/game_fixture.h"
#include "../board/wheel_spelling.h"
#include "app/game_manager_script.h"
#include "crossword/grid_button.h"
#include "engine/core.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"
#include "online/ai_script.h"
#include "online/online_abilities_effects.h"
#include "online/online_grid_ui_script.h"
#include "online/online_levels_manager.h"
#include "online/online_ui_layout_manager.h"
#include "online/online_level_pop_up.h"
#include "online/photon_lobby.h"
#include "online/multiplayer_service.h"
#include "online/photon_room.h"
#include "tests/services/doubles/recording_multiplayer.h"

// The game started on a fresh data folder, then a match launched through the game manager on
// online level 1: "mosta" on 8 columns and 7 rows, eight words. Against a human, a room object
// stands for the other device: it records what is sent, and a test delivers messages through it.
inline constexpr const char* kLevelOneWords =
    "oat@0,3,4-mast@1,5,1-atoms@1,3,2-mat@0,5,1-most@0,1,6-soma@0,0,2-stoma@1,1,0-atom@1,7,0";

class MatchTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<GameRun> run;
    std::unique_ptr<ui::UISystem> ui;
    engine::Ref<quabon::PhotonRoom> room;
    // Against a human, the room talks to this service: what it sends is kept.
    services::testing::RecordingMultiplayer service;
    services::Multiplayer* session_service = nullptr;
    bool service_swapped = false;

    MatchTest() {
        ui::Input::Reset();
        ui::Screen::SetSize(ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight);
        engine::Random::InitState(5);
        run = std::make_unique<GameRun>(dir.path());
        ui = std::make_unique<ui::UISystem>(run->runner->engine());
        run->Start();
        if (!run->RunUntil([] { return static_cast<bool>(engine::GameObject::Find("GridCanvas")); }))
            ADD_FAILURE() << "the game never reached a board";
        // The first level's scene load has finished.
        run->RunUntil([] { return quabon::GameManagerScript::Instance->IsGameSceneLoaded; });
        run->RunUntil([] { return false; }, 30);
    }
    ~MatchTest() override {
        if (service_swapped) quabon::MultiplayerService::Set(session_service);
        engine::Tweens::KillAll();
        ui.reset();
        run.reset();
        ui::Input::Reset();
    }

    quabon::GameManagerScript& game() { return *quabon::GameManagerScript::Instance; }
    quabon::OnlineGridUIScript& board() { return *quabon::OnlineGridUIScript::Instance; }
    quabon::OnlineUILayoutManager& screen() { return *quabon::OnlineUILayoutManager::Instance; }
    quabon::OnlineLevelPopUp& popup() { return *board().OnlineFinishPopups; }
    quabon::Grid_Button* cell(int row, int column) { return board().CellAt(row, column); }
    engine::HeadlessRunner& runner() { return *run->runner; }

    // Launches level 1 (or the given level) as the online page does, against a human or the computer.
    void Launch(bool human, const std::string& type = "blue", int background = 3, int length = 7, int width = 8,
                const std::string& chars = "mosta", const std::string& words = kLevelOneWords) {
        auto& gm = game();
        gm.IsOpponent = human;
        gm.onlineLevelType = type;
        gm.OnlineLevelWheel = gm.OnlineLevelLettersCount = static_cast<int>(chars.size());
        gm.OnlineBGChoosen = background;
        if (human) {
            session_service = quabon::MultiplayerService::Get();
            service.EnterTwoPlayerRoom();
            quabon::MultiplayerService::Set(&service);
            service_swapped = true;
        }
        gm.LoadOnlineLevel(length, width, chars, words);
        ASSERT_TRUE(run->RunUntil([] {
            auto b = quabon::OnlineGridUIScript::Instance;
            return b && !b->Rows.empty();
        }));
        // The room of a match whose level has come: it hears the other device from here on.
        if (human) room = engine::GameObject::Create("Room")->AddComponent<quabon::PhotonRoom>();
        runner().RunSeconds(1.1);  // the cells have grown
    }

    void Spell(const std::string& word) { boardtest::SpellOnWheel(runner(), word); }

    std::vector<std::string> Sent(const char* name) const {
        std::vector<std::string> out;
        for (const auto& m : service.sent) {
            if (m.method != name) continue;
            std::string text;
            for (const auto& a : m.args) {
                if (!text.empty()) text += "|";
                if (auto* i = std::get_if<std::int32_t>(&a)) text += std::to_string(*i);
                else if (auto* s = std::get_if<std::string>(&a)) text += *s;
            }
            out.push_back(text);
        }
        return out;
    }

    std::vector<std::string> effectsPlayed() {
        std::vector<std::string> out;
        for (const auto& e : run->audio().events())
            if (e.kind == platform::AudioEvent::Kind::PlayOneShot && e.source == "effects") out.push_back(e.clip);
        return out;
    }
};
