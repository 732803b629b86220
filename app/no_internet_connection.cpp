/*
 * Closes the no-internet popup when its back button is clicked. The dark layer fades while the
 * popup shrinks, and only when both are done do the bars and the navigator come back and this
 * object switch off.
 */
#include "engine/core.h"
#include "app/no_internet_connection.h"

#include "app/audio_manager_script.h"
#include "app/paging_controller.h"
#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace quabon {

void NoInternetConnection::Start() {
    if (BackBtn) {
        // Removing first keeps a single listener, so one click runs the handler once.
        BackBtn->onClick().RemoveListener(this, &NoInternetConnection::Back_Button_OnClick);
        BackBtn->onClick().AddListener(this, &NoInternetConnection::Back_Button_OnClick);
    }
    Layer = gameObject()->GetComponent<ui::Image>();
}

void NoInternetConnection::Back_Button_OnClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    constexpr float kSeconds = 0.2f;
    engine::Ref<NoInternetConnection> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (Layer) sequence.Append(ui::UITweens::Fade(Layer.get(), 0, kSeconds));
    if (Popup) sequence.Join(engine::Tweens::Scale(Popup->transform(), 0, kSeconds));
    // The layer and popup are left at alpha 0 and scale 0, so an opener has to set them back.
    sequence.OnComplete([self] {
        if (!self) return;
        if (self->NavBar) self->NavBar->SetActive(true);
        if (self->TopBar) self->TopBar->SetActive(true);
        if (self->Swiper) self->Swiper->gameObject()->SetActive(true);
        self->gameObject()->SetActive(false);
    });
}

}  // namespace quabon
