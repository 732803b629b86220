/*
 * Runs the popup that sells or gives one token of the current match colour and then brings back
 * the result page the player came from. Show stores that page in result and opens the popup, so it
 * has to run before anything else here. A purchase, the back button and Escape all end in the same
 * return method. The flags bought_ and returning_ stop repeats and are cleared only by Show.
 */
#include "online/not_enough_cards_script.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "engine/ui/input.h"
#include "platform/platform_services.h"
#include "rewards/ad_manager.h"
#include "rewards/rewarded_ad_gift.h"

namespace quabon {

namespace {

AudioManagerScript* Audio() { return AudioManagerScript::Instance.get(); }

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void NotEnoughCardsScript::Awake() {
    engine::Ref<NotEnoughCardsScript> self(this);
    // The listener tests its Ref on each click, so a button that outlives this script calls
    // nothing.
    auto wire = [self](const engine::Ref<ui::Button>& button, void (NotEnoughCardsScript::*handler)()) {
        if (button)
            button->onClick().AddListener([self, handler] {
                if (self) ((*self).*handler)();
            });
    };
    wire(GetTokenByCoin, &NotEnoughCardsScript::PurchaseToken);
    wire(FreeTokenBtn, &NotEnoughCardsScript::GetFreeToken);
    wire(BackBtn, &NotEnoughCardsScript::ReturnToTheMainPopupAfterGettingReward);
}

void NotEnoughCardsScript::Update() {
    if (ui::Input::GetKeyUp(ui::KeyCode::Escape)) ReturnToTheMainPopupAfterGettingReward();
}

void NotEnoughCardsScript::Show(const std::string& type) {
    result = type;
    bought_ = returning_ = false;
    if (Popup) engine::Tweens::Scale(Popup->transform(), 1, 0.2f).SetTarget(this);
}

// "blue" selects the blue price and balance, and any other level type the purple ones. Having
// exactly the price is enough: at a price of 50, 50 coins buy and leave 0.
void NotEnoughCardsScript::PurchaseToken() {
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!gm || bought_) return;
    const bool blue = gm->onlineLevelType == "blue";
    const int price = blue ? GameManagerScript::bluePrice : GameManagerScript::purplePrice;
    if (gm->coinsCount < price) {
        if (auto* audio = Audio()) audio->PlayInGameEffects("Wrong");
        return;
    }
    // Set only after the price check, so a refused press does not use up the purchase.
    bought_ = true;
    if (auto* audio = Audio()) audio->PlayOnlineEffects("gem");
    gm->coinsCount -= price;
    (blue ? gm->blueToken : gm->purpleToken) += 1;
    ReturnToTheMainPopupAfterGettingReward();
}

void NotEnoughCardsScript::GetFreeToken() {
    if (auto* audio = Audio()) audio->PlayClick();
    if (ADPopup) ADPopup->gameObject()->SetActive(true);
    // Missing platform services count as offline, which leads to case 1 of the ad popup.
    auto* services = GamePlatform::GetOrNull();
    if (services && services->network().reachable())
        ADManager::ShowADForCard();
    else if (ADPopup)
        ADPopup->ShowSuitableCase(1, gameObject());
}

void NotEnoughCardsScript::ReturnToTheMainPopupAfterGettingReward() {
    if (auto* audio = Audio()) audio->PlayClick();
    // The back key and the button while the popup already closes return once.
    if (result.empty() || returning_) return;
    engine::Ref<engine::GameObject> page;
    if (result == "win") page = Win;
    else if (result == "defeat") page = Defeat;
    else if (result == "draw") page = Draw;
    else return;
    // Set only once a page has matched, so an unknown result does not block a later return.
    returning_ = true;
    SetShown(Win, result == "win");
    SetShown(WinSun, result == "win");
    SetShown(Defeat, result == "defeat");
    SetShown(Draw, result == "draw");
    engine::Ref<NotEnoughCardsScript> self(this);
    // Appended steps run one after another: the popup shrinks for 0.2 s, the page grows for 0.2 s,
    // and only then is this object switched off.
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (Popup) sequence.Append(engine::Tweens::Scale(Popup->transform(), 0, 0.2f));
    if (page) sequence.Append(engine::Tweens::Scale(page->transform(), 1, 0.2f));
    sequence.OnComplete([self] {
        if (self) self->gameObject()->SetActive(false);
    });
}

}  // namespace quabon
