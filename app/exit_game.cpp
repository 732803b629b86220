/*
 * Runs the exit prompt: ShowExitGame fades the layer in and scales the popup up, StayOnClick plays
 * this backwards and then deactivates the object, and LeaveOnClick asks the device to quit. Escape
 * takes the same path as the stay button, and inProgress makes further presses wait until the
 * closing has ended.
 */
#include "engine/core.h"
#include "app/exit_game.h"

#include "app/audio_manager_script.h"
#include "app/game_platform.h"
#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

namespace {
constexpr float kPopupSeconds = 0.2f;
}

void ExitGame::Start() {
    if (StayBtn) {
        // Removing first keeps a single registration even if Start runs again.
        StayBtn->onClick().RemoveListener(this, &ExitGame::StayOnClick);
        StayBtn->onClick().AddListener(this, &ExitGame::StayOnClick);
    }
    if (LeaveBtn) {
        LeaveBtn->onClick().RemoveListener(this, &ExitGame::LeaveOnClick);
        LeaveBtn->onClick().AddListener(this, &ExitGame::LeaveOnClick);
    }
    Layer = gameObject()->GetComponent<ui::Image>();
}

void ExitGame::ShowExitGame() {
    gameObject()->SetActive(true);
    // Start may not have run yet when the prompt opens for the first time.
    if (!Layer) Layer = gameObject()->GetComponent<ui::Image>();
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (Layer) sequence.Append(ui::UITweens::Fade(Layer.get(), 1, kPopupSeconds));
    // Join runs the scale together with the fade, where Append would start it afterwards.
    if (Popup) sequence.Join(engine::Tweens::Scale(Popup->transform(), 1, kPopupSeconds));
}

void ExitGame::StayOnClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    // The closing ends after this call has returned, so the callback checks that the prompt still
    // exists.
    engine::Ref<ExitGame> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (Layer) sequence.Append(ui::UITweens::Fade(Layer.get(), 0, kPopupSeconds));
    if (Popup) sequence.Join(engine::Tweens::Scale(Popup->transform(), 0, kPopupSeconds));
    sequence.OnComplete([self] {
        if (!self) return;
        self->inProgress = false;
        self->gameObject()->SetActive(false);
    });
}

void ExitGame::LeaveOnClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    // Without platform services the button only clicks.
    if (auto* services = GamePlatform::GetOrNull()) services->device().quit();
}

// A press, not a release: the release that opened the prompt cannot close it again.
void ExitGame::Update() {
    if (ui::Input::GetKeyDown(ui::KeyCode::Escape) && !inProgress) {
        inProgress = true;
        StayOnClick();
    }
}

}  // namespace quabon
