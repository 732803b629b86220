#pragma once

#include <string>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

class RewardedADGift;

// The match scene's card shortage: one card of the match colour for its coin price or for a
// rewarded ad, then back to the result page the player came from.
class NotEnoughCardsScript : public engine::Behaviour {
public:
    std::string result;  // "win", "defeat" or "draw": the page to return to

    engine::Ref<engine::GameObject> Popup;
    engine::Ref<ui::Button> GetTokenByCoin, FreeTokenBtn, BackBtn;
    engine::Ref<RewardedADGift> ADPopup;
    engine::Ref<engine::GameObject> Win, Defeat, Draw, WinSun;
    engine::Ref<ui::Image> RequiredTokenImg;
    engine::Ref<ui::Text> Price;
    std::string Blue = "BlueToken", Purple = "PurpleToken";

    void Awake() override;
    void Update() override;

    void Show(const std::string& type);
    void PurchaseToken();
    void GetFreeToken();
    void ReturnToTheMainPopupAfterGettingReward();

private:
    // One purchase per opening: a second press while the popup closes buys nothing.
    bool bought_ = false;
    bool returning_ = false;
};

}  // namespace quabon
