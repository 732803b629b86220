/*
 * Offers one online card for coins or an advertisement and then returns to the invitation. Show
 * must come first: it stores the invitation and the opponent and writes the colour into the game
 * manager, where IsBlue finds it for the price, the card counter and the way back. Buying and the
 * back button both end in ReturnToTheMainPopupAfterGettingReward.
 */
#include "rewards/tokens_script_in_main_scene.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "online/online_ui_script.h"
#include "online/choose_difficulty_script.h"
#include "online/online_invitation_rejection.h"
#include "online/round_invitation_script.h"
#include "rewards/ad_manager.h"
#include "rewards/rewarded_ad_gift.h"

namespace quabon {

namespace {
bool IsBlue() {
    auto gm = GameManagerScript::Instance;
    return gm && gm->onlineLevelType == "blue";
}
}  // namespace

void TokensScriptInMainScene::Start() {
    engine::Ref<TokensScriptInMainScene> self(this);
    // Each listener keeps a reference and tests it at the click, so a click after the object is
    // gone does nothing.
    auto wire = [self](const engine::Ref<ui::Button>& button, void (TokensScriptInMainScene::*handler)()) {
        if (button) button->onClick().AddListener([self, handler] {
            if (self) ((*self).*handler)();
        });
    };
    wire(FreeTokenBtn, &TokensScriptInMainScene::GetFreeToken);
    wire(GetTokenByCoin, &TokensScriptInMainScene::PurchaseToken);
    wire(BackBtn, &TokensScriptInMainScene::ReturnToTheMainPopupAfterGettingReward);
    // Removing first keeps a repeated Start from subscribing twice.
    GameManagerScript::OnUpdateCoins.Remove(this, &TokensScriptInMainScene::RefreshCoinsText);
    GameManagerScript::OnUpdateCoins.Add(this, &TokensScriptInMainScene::RefreshCoinsText);
}

// The event is static and outlives this object, so the subscription has to end here.
void TokensScriptInMainScene::OnDestroy() {
    GameManagerScript::OnUpdateCoins.Remove(this, &TokensScriptInMainScene::RefreshCoinsText);
}

void TokensScriptInMainScene::Show(RoundInvitationScript* invitation, int, const std::string& opponentId,
                                   const std::string& type) {
    previous = invitation;
    Id = opponentId;
    auto gm = GameManagerScript::Instance;
    // Any type other than "blue" is treated as purple.
    const bool blue = type == "blue";
    if (gm) gm->onlineLevelType = blue ? "blue" : "purple";
    // These labels are fixed texts, while PurchaseToken charges bluePrice or purplePrice, so a
    // price change has to touch both places.
    if (TokenPrice) TokenPrice->SetText(blue ? "30 $" : "60 $");
    if (RequiredTokenImg) RequiredTokenImg->SetSprite(blue ? Blue : Purple);
    gameObject()->SetActive(true);
    RefreshCoinsText();
    if (Popup) engine::Tweens::Scale(Popup->transform(), 1, 0.2f).SetTarget(this);
}

void TokensScriptInMainScene::RefreshCoinsText() {
    auto gm = GameManagerScript::Instance;
    if (coinsText && gm) coinsText->SetText(std::to_string(gm->coinsCount) + "$");
}

void TokensScriptInMainScene::PurchaseToken() {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    const bool blue = IsBlue();
    const int price = blue ? GameManagerScript::bluePrice : GameManagerScript::purplePrice;
    auto audio = AudioManagerScript::Instance;
    // Checked before anything is spent; holding exactly the price is enough.
    if (gm->coinsCount < price) {
        if (audio) audio->PlayInGameEffects("Wrong");
        return;  // nothing changes
    }
    if (audio) audio->PlayOnlineEffects("gem");
    gm->coinsCount -= price;
    (blue ? gm->blueToken : gm->purpleToken) += 1;
    gm->RefreshCoinsTexts();
    gm->SaveDataLocally();
    ReturnToTheMainPopupAfterGettingReward();
}

void TokensScriptInMainScene::GetFreeToken() {
    if (auto audio = AudioManagerScript::Instance) audio->PlayClick();
    if (AdPopup) AdPopup->gameObject()->SetActive(true);
    auto* services = GamePlatform::GetOrNull();
    // Missing services count as offline. The popup then shows case 1 and gets this object as the
    // one that asked.
    if (services && services->network().reachable())
        ADManager::ShowADForCard();
    else if (AdPopup)
        AdPopup->ShowSuitableCase(1, gameObject());
}

void TokensScriptInMainScene::ReturnToTheMainPopupAfterGettingReward() {
    // Activated before the sequence so that its growth can be seen once this popup has shrunk.
    if (previous) previous->gameObject()->SetActive(true);
    if (auto audio = AudioManagerScript::Instance) audio->PlayClick();
    engine::Ref<TokensScriptInMainScene> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (Popup) sequence.Append(engine::Tweens::Scale(Popup->transform(), 0, 0.2f));
    if (previous) sequence.Append(engine::Tweens::Scale(previous->transform(), 1, 0.2f));
    sequence.OnComplete([self] {
        if (!self) return;
        auto gm = GameManagerScript::Instance;
        // Counted when the animation ends, so a card just bought is included.
        const int cards = gm ? (IsBlue() ? gm->blueToken : gm->purpleToken) : 0;
        if (self->previous) {
            // Two cards are needed to go on: a player with one who buys another proceeds at once,
            // while one with fewer sees the invitation again for the same opponent.
            if (cards < 2)
                self->previous->Show(self->Id);
            else
                self->previous->GoOnClick();
        }
        self->gameObject()->SetActive(false);
    });
}

}  // namespace quabon
