/*
 * Builds the object tree of the rewarded-ad popup in code and stores its parts in the fields of a
 * RewardedADGift. Small helpers make rectangles, labels, buttons and panels, each resting on the
 * rectangle helper. The panels, animation objects and finally the root are left inactive, because
 * RewardedADGift turns them on when needed. Captions go through localisation keys, while counts
 * start empty and are written when a reward arrives.
 */
#include "rewards/rewarded_ad_gift_builder.h"

#include "app/app_language.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace quabon {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;

// The image is added only when a sprite is given, so a caller that asks the result for its
// ui::Image must pass one. Touches are ignored by default, which keeps decoration from catching
// presses meant for a button.
Ref<GameObject> Rect(const std::string& name, Transform* parent, Vector2 at, Vector2 size, const char* sprite = nullptr,
                     Color color = Color::white(), bool touches = false) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetAnchoredPosition(at);
    go->transform()->SetSizeDelta(size);
    if (sprite) {
        auto image = go->AddComponent<ui::Image>();
        image->SetSprite(sprite);
        image->SetColor(color);
        image->SetRaycastTarget(touches);
    }
    return go;
}

// Labels do not take touches, so a press on a caption reaches the button behind it.
Ref<ui::Text> Label(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
                    float font_size) {
    auto go = Rect(name, parent, at, size);
    auto t = go->AddComponent<ui::Text>();
    t->SetText(text);
    t->SetFontSize(font_size);
    t->SetColor(Color::white());
    t->SetFontStyle(ui::FontStyle::Bold);
    t->SetAlignment(ui::TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}

// A button whose caption is the text of a localisation key.
Ref<ui::Button> Button(Transform* parent, const std::string& name, Vector2 at, const char* sprite, const char* key,
                       Ref<ui::Text>* text = nullptr) {
    // This rectangle takes touches, since the button needs an image that can be hit.
    auto go = Rect(name, parent, at, {560, 200}, sprite, Color::white(), true);
    auto t = Label(go->transform(), "Text", {0, 0}, {540, 200}, "", 70);
    SetLocalizedText(t, key);
    // Hands the caption back to callers that must change or hide it later, such as the Next or
    // Back text.
    if (text) *text = t;
    return go->AddComponent<ui::Button>();
}

// A case panel: a card with a title and a message.
Ref<GameObject> Panel(Transform* parent, const char* name, const char* title, const char* message) {
    // The card catches touches itself, so a press beside its buttons does not fall through to the
    // screen behind.
    auto panel = Rect(name, parent, {0, 0}, {1400, 1100}, "Popup", Color::white(), true);
    SetLocalizedText(Label(panel->transform(), "Title", {0, 400}, {1300, 160}, "", 95), title);
    if (message) SetLocalizedText(Label(panel->transform(), "Message", {0, 150}, {1300, 260}, "", 60), message);
    // Scale 0 is the starting point for the growing tween in ShowSuitableCase, which also
    // activates the panel.
    panel->transform()->SetLocalScale({0, 0, 0});
    panel->SetActive(false);
    return panel;
}
}  // namespace

Ref<RewardedADGift> BuildRewardedAdPopup(Transform& parent, RewardedADGift::RewardType type) {
    // A size of 0 together with the anchors at opposite corners makes the root cover its parent,
    // whatever the parent's size.
    auto root = Rect("ADPopUp", &parent, {0, 0}, {0, 0});
    root->transform()->SetAnchorMin({0, 0});
    root->transform()->SetAnchorMax({1, 1});
    // Must stay the first child of the root: it is fetched by index 0 further down. It takes
    // touches, so the screen behind cannot be pressed while the popup is open.
    Rect("Shade", root->transform(), {0, 0}, {1920, 3416}, "DarkLayer", Color{0, 0, 0, 0.6f}, true);
    auto gift = root->AddComponent<RewardedADGift>();
    gift->Type = type;

    // The four panels fill the fields that Panels reads. Leaving one out would stop
    // ShowSuitableCase from finding any panel, as it needs all four.
    gift->NoInternet = Panel(root->transform(), "NoInternet", "NoNetMsg1", "NoNetMsg2");
    gift->ExitNoInternet = Button(gift->NoInternet->transform(), "Exit", {0, -350}, "RedBtn", "Back");
    gift->UnAvailableAD = Panel(root->transform(), "UnAvailableAD", "UnAvailableAdMsg1", "UnAvailableAdMsg2");
    gift->ExitNoADIsAvailable = Button(gift->UnAvailableAD->transform(), "Exit", {0, -350}, "RedBtn", "Back");
    // Has no message, because the reward badge takes that space.
    gift->RewardIsReady = Panel(root->transform(), "RewardIsReady", "ADTitle", nullptr);
    Transform* ready = gift->RewardIsReady->transform();
    // The three badge groups share one position, since GiveReward shows at most one. The sizes
    // here are starting values: 205 and 195 match a two-digit coin amount and are replaced for
    // each coin reward.
    gift->Coins = Rect("Coins", ready, {0, 120}, {205, 146});
    gift->GemBg = Rect("GemBg", gift->Coins->transform(), {0, 0}, {205, 146}, "YellowBtn")->GetComponent<ui::Image>();
    gift->CoinsCount = Label(gift->Coins->transform(), "CoinsCount", {0, 0}, {195, 136}, "", 70);
    Rect("Coin", gift->Coins->transform(), {-200, 0}, {150, 150}, "Coin");
    gift->Ability = Rect("Ability", ready, {0, 120}, {159, 146});
    gift->AbilityBg = Rect("AbilityBg", gift->Ability->transform(), {0, 0}, {159, 146}, "PurpleBtn")->GetComponent<ui::Image>();
    gift->AbilityCount = Label(gift->Ability->transform(), "AbilityCount", {0, 0}, {149, 136}, "", 70);
    gift->AbilityImg = Rect("AbilityImg", gift->Ability->transform(), {-200, 0}, {150, 150}, "HintIcon")->GetComponent<ui::Image>();
    gift->Spinner = Rect("Spinner", ready, {0, 120}, {300, 300}, "LetterWheel");
    gift->SpinCount = Label(gift->Spinner->transform(), "SpinCount", {0, 0}, {200, 136}, "", 80);
    // WantMoreTxt is the caption inside this button, so hiding the button hides the text with it.
    gift->MoreAddBtn = Button(ready, "MoreAddBtn", {-320, -330}, "PurpleBtn", "WatchAD", &gift->WantMoreTxt);
    gift->BackOrNextBtn = Button(ready, "BackOrNextBtn", {320, -330}, "GreenBtn", "Next", &gift->NextOrBackTxt);
    gift->CloseAD = Panel(root->transform(), "CloseAD", "CancelAdTitle", "CancelMsg");
    gift->ContinueADBtn = Button(gift->CloseAD->transform(), "ContinueADBtn", {320, -350}, "GreenBtn", "Continue");
    gift->CancelADBtn = Button(gift->CloseAD->transform(), "CancelADBtn", {-320, -350}, "RedBtn", "CancelBtn");

    // The spin and card animations.
    gift->SpinnerBG = Rect("SpinnerBG", root->transform(), {0, 0}, {1920, 3416}, "DarkLayer", Color{0, 0, 0, 0})
                          ->GetComponent<ui::Image>();
    // Its colour starts with alpha 0, from which SpinAnimation fades it to 0.7 and back.
    gift->SpinnerBG->gameObject()->SetActive(false);
    gift->OneSpin = Rect("OneSpin", root->transform(), {0, 200}, {700, 700}, "LetterWheel");
    Label(gift->OneSpin->transform(), "Plus", {0, 0}, {400, 200}, "+1", 140);
    gift->OneSpin->SetActive(false);
    // The sprite is a placeholder until CardAnimation picks the blue or purple one.
    gift->BlueCard = Rect("BlueCard", root->transform(), {0, 200}, {600, 600}, "BlueToken")->GetComponent<ui::Image>();
    gift->BlueCard->gameObject()->SetActive(false);
    gift->GetPrizeParticle = Rect("GetPrizeParticle", root->transform(), {0, 200}, {10, 10});
    gift->GetPrizeParticle->SetActive(false);
    // Child 0 is the shade made at the top. A child inserted before it would make the animations
    // switch the wrong object.
    gift->Background = root->transform()->GetChild(0)->gameObject();
    // Comes after the building is done; ShowSuitableCase activates the root itself.
    root->SetActive(false);
    return gift;
}

}  // namespace quabon
