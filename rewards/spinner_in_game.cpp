/*
 * Runs the prize wheel as an overlay during a match. Start_Spinner activates the object before
 * Scale grows it, and rotation begins once it has full size. Exit undoes this, but only while
 * isClosable allows it.
 */
#include "rewards/spinner_in_game.h"

#include "app/audio_manager_script.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

namespace {
constexpr float kReferenceAspect = 1.77972f;
}

// Gives how far the screen's shape departs from the reference, never below 1, so the background is
// not shrunk. 1000 by 2000 gives 2 / 1.77972, about 1.12; 1000 by 1500 gives about 1.19.
float SpinnerInGame::BackgroundFactor(float width, float height) {
    const float x = height / width;
    return x > kReferenceAspect ? x / kReferenceAspect : kReferenceAspect / x;
}

void SpinnerInGame::Awake() {
    if (BG) {
        const float f = BackgroundFactor(static_cast<float>(ui::Screen::width()), static_cast<float>(ui::Screen::height()));
        BG->SetLocalScale({f, f, f});
    }
    if (Exit_Button) Exit_Button->onClick().AddListener(this, &SpinnerInGame::Exit);
    PrizeWheel::Awake();
}

void SpinnerInGame::OnEnable() {
    // The wheel stays still until Scale has finished.
    rotate = false;
    RefreshShufleStatus();
}

void SpinnerInGame::Update() {
    PrizeWheel::Update();
    if (ui::Input::GetKeyUp(ui::KeyCode::Escape)) Exit();
}

void SpinnerInGame::PickPromptShown() {
    if (Highlight) ui::UITweens::Fade(Highlight.get(), 0.1f, 1);
}

// Allows Exit again and brings the highlight back to full strength.
void SpinnerInGame::CongratulationEnds() {
    isClosable = true;
    if (Highlight) ui::UITweens::Fade(Highlight.get(), 1, 1);
}

void SpinnerInGame::Scale() {
    engine::Ref<SpinnerInGame> self(this);
    engine::Tweens::Scale(transform(), 1, 0.5f).SetTarget(this).OnComplete([self] {
        if (!self) return;
        self->rotate = true;
        self->Wheel_Rotate_Speed = kIdleSpeed;
        self->Invoke("Fade_Out_Caps", 0.5f);
    });
}

void SpinnerInGame::Start_Spinner() {
    gameObject()->SetActive(true);
    Scale();
}

void SpinnerInGame::Exit() {
    // Escape is polled every frame, so this also ignores presses while closing is not allowed.
    if (!isClosable || !gameObject()->activeInHierarchy()) return;
    if (auto audio = AudioManagerScript::Instance) audio->PlayClick();
    if (DictionaryBtn) DictionaryBtn->SetSortingOrder(2);
    if (Wheel) Wheel->SetLocalRotationZ(0);
    // Leaves the overlay small, ready for Scale to grow it next time.
    transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    Wheel_Rotate_Speed = 0;
    rotate = false;
    gameObject()->SetActive(false);
    if (auto audio = AudioManagerScript::Instance) audio->PlayBackgroundMusic("InGame");
    StopAllRoutines();
}

}  // namespace quabon
