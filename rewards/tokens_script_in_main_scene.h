#pragma once

#include <string>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class RewardedADGift;
class RoundInvitationScript;

// The home screen's card top-up: one online card of the invitation's colour for coins or for a
// rewarded ad, then back to the invitation.
class TokensScriptInMainScene : public engine::Behaviour {
public:
    engine::Ref<ui::Button> FreeTokenBtn, GetTokenByCoin, BackBtn;
    engine::Ref<engine::GameObject> Popup;
    engine::Ref<ui::Text> coinsText, TokenPrice;
    engine::Ref<ui::Image> RequiredTokenImg;
    std::string Blue = "BlueToken", Purple = "PurpleToken";
    engine::Ref<RewardedADGift> AdPopup;

    engine::Ref<RoundInvitationScript> previous;
    std::string Id;

    void Start() override;
    void OnDestroy() override;

    void Show(RoundInvitationScript* invitation, int required, const std::string& opponentId, const std::string& type);
    void PurchaseToken();
    void GetFreeToken();
    void ReturnToTheMainPopupAfterGettingReward();
    void RefreshCoinsText();
};

}  // namespace quabon
