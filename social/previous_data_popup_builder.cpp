#include "social/previous_data_popup_builder.h"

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

void BuildPreviousDataPopup(FirebaseScript& firebase, GameObject& canvas) {
    auto layer = GameObject::Create("OldDataLayer");
    layer->transform()->SetParent(canvas.transform(), false);
    layer->transform()->SetAnchorMin({0, 0});
    layer->transform()->SetAnchorMax({1, 1});
    layer->transform()->SetSizeDelta({0, 0});
    auto dark = layer->AddComponent<ui::Image>();
    dark->SetColor({0.05f, 0.03f, 0.12f, 0});

    auto panel = Child(*layer, "GetOldDataPopUp", {0, 0}, {1500, 1600});
    panel->AddComponent<ui::Image>()->SetColor({0.16f, 0.12f, 0.35f, 1});
    panel->transform()->SetLocalScale({0, 0, 1});

    // The texts shown before the first language change; FillTexts localises them.
    firebase.PrevTitle = Label(*panel, "PrevTitle", "Previous progress", {0, 650}, 90);
    firebase.PrevUp = Label(*panel, "PrevUp", "This account already has progress", {0, 450}, 60);
    firebase.OldLevelIndex = Label(*panel, "OldLevelIndex", "", {0, 250}, 70);
    firebase.CurrentLevelIndex = Label(*panel, "CurrentLevelIndex", "", {0, 80}, 70);
    firebase.PrevDown = Label(*panel, "PrevDown", "Which progress do you keep?", {0, -100}, 60);
    firebase.PrevNote = Label(*panel, "PrevNote", "The other progress is deleted", {0, -650}, 50);

    auto choose_old = Child(*panel, "ChooseOld", {-350, -380}, {600, 200});
    choose_old->AddComponent<ui::Image>()->SetColor({0.2f, 0.7f, 0.3f, 1});
    firebase.ChooseOld = choose_old->AddComponent<ui::Button>();
    firebase.PrevYes = Label(*choose_old, "PrevYes", "Synced", {0, 0}, 60);
    auto choose_new = Child(*panel, "ChooseNew", {350, -380}, {600, 200});
    choose_new->AddComponent<ui::Image>()->SetColor({0.3f, 0.4f, 0.8f, 1});
    firebase.ChooseNew = choose_new->AddComponent<ui::Button>();
    firebase.PrevNo = Label(*choose_new, "PrevNo", "Current", {0, 0}, 60);

    firebase.OldDataLayer = dark;
    firebase.GetOldDataPopUp = panel;
    layer->SetActive(false);
}

}  // namespace quabon
