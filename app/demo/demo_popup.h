#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"

namespace demo {

// A popup as the game opens them: the dark layer fades in while the panel grows from 0 to 1, and
// closing runs backwards and deactivates the popup at the end.
class DemoPopup : public engine::Behaviour {
public:
    engine::Ref<ui::CanvasGroup> layer;
    engine::Ref<engine::Transform> panel;
    float duration = 0.2f;

    void Show();
    void Hide();
};

}  // namespace demo
