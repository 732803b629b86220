#pragma once

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

// The friends screen's shell: the two tabs (friends, received requests), the back button, the
// social-network connect button and the player's own picture on each tab.
class FriendsListScript : public engine::Behaviour {
public:
    engine::Ref<ui::Button> ShowAlreadyFriendsBtn, ShowFriendRequestsBtn;
    engine::Ref<engine::GameObject> FriendsPanel, RequestsPanel;
    engine::Ref<ui::Button> BackBtn, ConnectToFacebookBtn;
    engine::Ref<engine::GameObject> FacebookPopUp;
    engine::Ref<ui::Text> CoinsTxtFb;
    engine::Ref<ui::Image> playerImg, playerImgReq;
    engine::Ref<engine::GameObject> playerMask, playerHemlet, playerMaskReq, playerHemletReq;
    engine::Ref<engine::GameObject> NavBar, TopBar, Swiper;

    void ControlFriendsLayout(bool status);
    void SetPlayerImage();
    void ExitFriendsList();
    void ShowFacebookPopUp();

    void Awake() override;
    void OnEnable() override;

private:
    void ShowRequestsTab() { ControlFriendsLayout(false); }
    void ShowFriendsTab() { ControlFriendsLayout(true); }
};

}  // namespace quabon
