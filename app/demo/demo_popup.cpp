/*
 * Show and Hide run the fade and the scale side by side for the same duration, and a popup without
 * a panel is switched off at once, because the end of the panel's tween deactivates it otherwise.
 */
#include "app/demo/demo_popup.h"

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace demo {

void DemoPopup::Show() {
    gameObject()->SetActive(true);
    if (layer) {
        layer->SetAlpha(0);
        ui::UITweens::Fade(layer.get(), 1, duration);
    }
    if (panel) {
        panel->SetLocalScale({0, 0, 1});
        engine::Tweens::Scale(panel.get(), 1, duration).SetEase(engine::Ease::OutBack);
    }
}

void DemoPopup::Hide() {
    if (layer) ui::UITweens::Fade(layer.get(), 0, duration);
    if (!panel) {
        gameObject()->SetActive(false);
        return;
    }
    // The callback runs after Hide has returned, so it tests its own reference first.
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Tweens::Scale(panel.get(), 0, duration).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

}  // namespace demo
