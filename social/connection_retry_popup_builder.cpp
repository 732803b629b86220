#include "social/connection_retry_popup_builder.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "social/firebase_script.h"

namespace quabon {
namespace {

using engine::GameObject;
using engine::Ref;

Ref<GameObject> Child(GameObject& parent, const char* name, engine::Vector2 position, engine::Vector2 size) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetAnchoredPosition(position);
    go->transform()->SetSizeDelta(size);
    return go;
}

Ref<ui::Text> Label(GameObject& parent, const char* name, const char* text, engine::Vector2 position, float size) {
    auto go = Child(parent, name, position, {1100, 220});
    auto label = go->AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(engine::Color::white());
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

void BuildConnectionRetryPopup(FirebaseScript& firebase, GameObject& canvas) {
    auto layer = GameObject::Create("FixInternetLayer");
    layer->transform()->SetParent(canvas.transform(), false);
    layer->transform()->SetAnchorMin({0, 0});
    layer->transform()->SetAnchorMax({1, 1});
    layer->transform()->SetSizeDelta({0, 0});
    auto dark = layer->AddComponent<ui::Image>();
    dark->SetColor({0.05f, 0.03f, 0.12f, 0});

    auto panel = Child(*layer, "FixYourNetPopUp", {0, 0}, {1400, 1000});
    panel->AddComponent<ui::Image>()->SetColor({0.16f, 0.12f, 0.35f, 1});
    panel->transform()->SetLocalScale({0, 0, 1});

    // The texts shown before the first language change; FillTexts localises them.
    firebase.ReconnectUp = Label(*panel, "ReconnectUp", "No connection", {0, 300}, 90);
    firebase.ReconnectDown = Label(*panel, "ReconnectDown", "Check your internet connection and try again", {0, 50}, 60);

    auto retry = Child(*panel, "Retry", {0, -300}, {600, 200});
    retry->AddComponent<ui::Image>()->SetColor({0.2f, 0.7f, 0.3f, 1});
    firebase.Retry = retry->AddComponent<ui::Button>();
    firebase.ReconnectRetry = Label(*retry, "ReconnectRetry", "Retry", {0, 0}, 70);

    firebase.FixInternetLayer = dark;
    firebase.FixYourNetPopUp = panel;
    layer->SetActive(false);
}

}  // namespace quabon
