#include "rewards/spinner_in_game.h"

#include "app/audio_manager_script.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_tweens.h"
#include "rewards/stand_ins/prize_wheel_play.h"

namespace quabon {

namespace {
constexpr float kReferenceAspect = 1.77972f;
}

float SpinnerInGame::BackgroundFactor(float width, float height) {
    const float x = height / width;
    return x > kReferenceAspect ? x / kReferenceAspect : kReferenceAspect / x;
}

void SpinnerInGame::RegisterOperations(engine::OperationTable& table) { ENGINE_OPERATION(table, Fade_Out_Caps); }

void SpinnerInGame::Awake() {
    if (BG) {
        const float f = BackgroundFactor(static_cast<float>(ui::Screen::width()), static_cast<float>(ui::Screen::height()));
        BG->SetLocalScale({f, f, f});
    }
    if (Exit_Button) Exit_Button->onClick().AddListener(this, &SpinnerInGame::Exit);
    if (ShuffleButton) ShuffleButton->onClick().AddListener([self = engine::Ref<SpinnerInGame>(this)] {
        if (self) PrizeWheelPlayStandIn::Shuffle(*self);
    });
}

void SpinnerInGame::OnEnable() { rotate = false; }

void SpinnerInGame::Update() {
    if (rotate && Wheel) Wheel->SetLocalRotationZ(Wheel->localEulerAngles().z - speed * 360 * engine::Time::deltaTime());
    if (ui::Input::GetKeyUp(ui::KeyCode::Escape)) Exit();
}

void SpinnerInGame::Scale() {
    engine::Ref<SpinnerInGame> self(this);
    engine::Tweens::Scale(transform(), 1, 0.5f).SetTarget(this).OnComplete([self] {
        if (!self) return;
        self->rotate = true;
        self->speed = 0.3f;
        self->Invoke("Fade_Out_Caps", 0.5f);
    });
}

void SpinnerInGame::Fade_Out_Caps() {
    if (!Caps) return;
    for (auto& image : Caps->GetComponentsInChildren<ui::Image>(true)) ui::UITweens::Fade(image.get(), 0, 0.5f);
}

void SpinnerInGame::Start_Spinner() {
    gameObject()->SetActive(true);
    Scale();
}

void SpinnerInGame::Exit() {
    if (!isClosable || !gameObject()->activeInHierarchy()) return;
    if (auto audio = AudioManagerScript::Instance) audio->PlayClick();
    if (DictionaryBtn) DictionaryBtn->SetSortingOrder(2);
    if (Wheel) Wheel->SetLocalRotationZ(0);
    transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    speed = 0;
    rotate = false;
    gameObject()->SetActive(false);
    if (auto audio = AudioManagerScript::Instance) audio->PlayBackgroundMusic("InGame");
    StopAllRoutines();
}

}  // namespace quabon
