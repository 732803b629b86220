/*
 * Opens and closes the rejection notice by scaling its panel, cancelling the online game once it
 * is open and returning the menu to its online page once it is closed; without a panel both
 * methods skip the tween and do that work at once.
 */
#include "online/online_invitation_rejection.h"

#include "app/audio_manager_script.h"
#include "app/ui_manageer.h"
#include "online/photon_lobby.h"

namespace quabon {

void OnlineInvitationRejection::Awake() {
    if (BackBtn) BackBtn->onClick().AddListener(this, &OnlineInvitationRejection::Back_Button_OnClick);
    // The dark layer: the object's own image, or its first child's.
    Layer = gameObject()->GetComponent<ui::Image>();
    if (!Layer && transform()->childCount() > 0) Layer = transform()->GetChild(0)->gameObject()->GetComponent<ui::Image>();
}

void OnlineInvitationRejection::ShowPopup() {
    auto cancel = [] {
        // A friend search without an agreed opponent leaves its room.
        if (PhotonLobby::Instance) PhotonLobby::Instance->CancelOnLineGame();
    };
    if (!Popup) return cancel();
    engine::Tweens::Scale(Popup->transform(), 1, kScaleSeconds).SetTarget(this).OnComplete(cancel);
}

void OnlineInvitationRejection::Back_Button_OnClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    // The tween may end after this object is gone, so the callback keeps a Ref and tests it
    // instead of using this.
    engine::Ref<OnlineInvitationRejection> self(this);
    auto done = [self] {
        if (!self) return;
        if (self->Manager) self->Manager->GoBackToOnlineMainAfterTimeOut();
        self->gameObject()->SetActive(false);
    };
    if (!Popup) return done();
    engine::Tweens::Scale(Popup->transform(), 0, kScaleSeconds).SetTarget(this).OnComplete(done);
}

}  // namespace quabon
