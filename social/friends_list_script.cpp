/*
 * Switches the friends screen between its friends and requests panels, and handles leaving it and
 * opening the Facebook popup. Awake connects the buttons and sets the player's images once, while
 * each enabling starts again on the friends panel. Leaving runs through a tween, and the other
 * bars return only when it completes.
 */
#include "social/friends_list_script.h"

#include <string>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "social/facebook_manager_script.h"

namespace quabon {

namespace {

constexpr float kSeconds = 0.25f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetShown(const engine::Ref<ui::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}
void Click() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
}

}  // namespace

void FriendsListScript::Awake() {
    const std::array<std::pair<ui::Button*, void (FriendsListScript::*)()>, 4> listeners{{
        {ShowAlreadyFriendsBtn.get(), &FriendsListScript::ShowRequestsTab},
        {ShowFriendRequestsBtn.get(), &FriendsListScript::ShowFriendsTab},
        {BackBtn.get(), &FriendsListScript::ExitFriendsList},
        {ConnectToFacebookBtn.get(), &FriendsListScript::ShowFacebookPopUp},
    }};
    for (auto [button, handler] : listeners)
        if (button) button->onClick().AddListener(this, handler);
    SetPlayerImage();
}

void FriendsListScript::OnEnable() {
    if (FacebookManagerScript::LoggedIn()) SetShown(ConnectToFacebookBtn, false);
    ControlFriendsLayout(true);
}

// True shows the friends panel, false the requests panel. The button shown with a panel is the one
// leading to the other, so ShowAlreadyFriendsBtn, wired to ShowRequestsTab, appears beside the
// friends.
void FriendsListScript::ControlFriendsLayout(bool status) {
    SetShown(ShowAlreadyFriendsBtn, status);
    SetShown(FriendsPanel, status);
    SetShown(ShowFriendRequestsBtn, !status);
    SetShown(RequestsPanel, !status);
}

void FriendsListScript::SetPlayerImage() {
    auto* game = GameManagerScript::Instance.get();
    const std::array<std::tuple<ui::Image*, engine::GameObject*, engine::GameObject*>, 2> tabs{{
        {playerImg.get(), playerMask.get(), playerHemlet.get()},
        {playerImgReq.get(), playerMaskReq.get(), playerHemletReq.get()},
    }};
    for (auto [image, mask, hemlet] : tabs) {
        // Each tab has its own image, checked separately. Exactly one of mask and hemlet is active
        // per tab; without a game manager it is the hemlet.
        bool loaded = game && game->PlayerImageIsLoaded(image);
        if (hemlet) hemlet->SetActive(!loaded);
        if (mask) mask->SetActive(loaded);
    }
}

void FriendsListScript::ExitFriendsList() {
    Click();
    engine::Ref<FriendsListScript> self(this);
    // The screen is deactivated only after shrinking to 0, since doing it at once would hide the
    // animation. The reference is checked because the screen may be gone by then.
    engine::Tweens::Scale(transform(), 0, kSeconds).SetTarget(this).OnComplete([self] {
        if (!self) return;
        for (const auto* bar : {&self->NavBar, &self->TopBar, &self->Swiper}) SetShown(*bar, true);
        self->gameObject()->SetActive(false);
    });
}

void FriendsListScript::ShowFacebookPopUp() {
    Click();
    int coins = GameManagerScript::Instance ? GameManagerScript::Instance->coinsCount : 0;
    if (CoinsTxtFb) CoinsTxtFb->SetText(std::to_string(coins) + "$");
    SetShown(FacebookPopUp, true);
    // The popup is activated first so that the growth of its first child to full size can be seen;
    // the count check keeps GetChild(0) in range.
    if (FacebookPopUp && FacebookPopUp->transform()->childCount() > 0)
        engine::Tweens::Scale(FacebookPopUp->transform()->GetChild(0), 1, kSeconds).SetTarget(this);
}

}  // namespace quabon
