#pragma once

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace quabon {

class UI_Manageer;

// The inviter's popup telling that the invited friend did not come: the friend declined, or nobody
// joined the friend room in time.
class OnlineInvitationRejection : public engine::Behaviour {
public:
    static constexpr float kScaleSeconds = 0.2f;

    engine::Ref<engine::GameObject> Popup;
    engine::Ref<ui::Button> BackBtn;
    engine::Ref<ui::Image> Layer;
    engine::Ref<UI_Manageer> Manager;

    void ShowPopup();
    void Back_Button_OnClick();

    void Awake() override;
};

}  // namespace quabon
