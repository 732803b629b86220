#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace quabon {

class PagingController;

// The no-internet popup, on its own object whose image is the dark layer. Its openers show it; its
// back button closes it and gives the home screen's bars and the navigator back.
class NoInternetConnection : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Popup;
    engine::Ref<ui::Button> BackBtn;
    engine::Ref<ui::Image> Layer;
    engine::Ref<engine::GameObject> NavBar, TopBar;
    engine::Ref<PagingController> Swiper;

    void Back_Button_OnClick();

    void Start() override;
};

}  // namespace quabon
