/*
 * Shows the exit prompt and ends it in one of three ways: the stay button, the leave button or the
 * back key. Start wires the buttons, and Update watches the key while the prompt is open.
 */
#include "engine/core.h"
#include "app/stand_ins/exit_game.h"

#include "app/audio_manager_script.h"
#include "app/game_platform.h"
#include "engine/game_time.h"
#include "engine/ui/input.h"

namespace quabon {

void ExitGame::Start() {
    if (Stay) {
        Stay->onClick().RemoveListener(this, &ExitGame::HideExitGame);
        Stay->onClick().AddListener(this, &ExitGame::HideExitGame);
    }
    if (Leave) {
        Leave->onClick().RemoveListener(this, &ExitGame::LeaveTheGame);
        Leave->onClick().AddListener(this, &ExitGame::LeaveTheGame);
    }
}

void ExitGame::ShowExitGame() {
    Record("ShowExitGame");
    // If the prompt opens on frame 120, Update ignores the key on that frame and reads it from 121
    // on.
    shown_frame_ = static_cast<long>(engine::Time::frameCount());
    Open();
}

void ExitGame::HideExitGame() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    Close("HideExitGame");
}

void ExitGame::LeaveTheGame() {
    Record("LeaveTheGame");
    // Without a platform object the request is only recorded.
    if (auto* services = GamePlatform::GetOrNull()) services->device().quit();
}

void ExitGame::Update() {
    // The release that opened the prompt is not the one that closes it.
    if (shown_frame_ == static_cast<long>(engine::Time::frameCount())) return;
    // Closes without the click sound that the stay button plays.
    if (ui::Input::GetKeyUp(ui::KeyCode::Escape)) Close("HideExitGame");
}

}  // namespace quabon
