#pragma once

#include "app/game_manager_script.h"
#include "engine/game_object.h"
#include "game_fixture.h"

// A lone game manager on a fresh data folder, without the start-up: it wakes but is never ticked
// into its Start, so nothing else runs.
class LoneManager : public ::testing::Test {
protected:
    LoneManager() : run(dir.path()) {
        object = engine::GameObject::Create("GameManager");
        game = object->AddComponent<quabon::GameManagerScript>();
        game->SetEnabled(false);  // awake, but its Start (the whole start-up) never runs
    }
    TempDir dir;
    GameRun run;
    engine::Ref<engine::GameObject> object;
    engine::Ref<quabon::GameManagerScript> game;
};
