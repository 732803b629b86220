#include "app/scenes/home_parts.h"

namespace quabon::home {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;

Ref<GameObject> Rect(Transform* parent, const std::string& name, Vector2 at, Vector2 size, Vector2 anchor) {
    auto go = GameObject::Create(name);
    Transform* t = go->transform();
    t->SetParent(parent, false);
    t->SetAnchorMin(anchor);
    t->SetAnchorMax(anchor);
    t->SetAnchoredPosition(at);
    t->SetSizeDelta(size);
    return go;
}

Ref<GameObject> Stretched(Transform* parent, const std::string& name) {
    auto go = GameObject::Create(name);
    Transform* t = go->transform();
    t->SetParent(parent, false);
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    t->SetAnchoredPosition({0, 0});
    return go;
}

Ref<ui::Image> AddImage(GameObject& go, const std::string& sprite, bool hit, engine::Color color) {
    auto image = go.AddComponent<ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(hit);
    return image;
}

Ref<ui::Text> AddText(Transform* parent, const std::string& name, float size, engine::Color color, ui::TextAnchor anchor) {
    auto go = Stretched(parent, name);
    auto text = go->AddComponent<ui::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetFontStyle(ui::FontStyle::Bold);
    text->SetAlignment(anchor);
    text->SetRaycastTarget(false);
    return text;
}

Ref<ui::Button> AddButton(Transform* parent, const std::string& name, const std::string& sprite, Vector2 at, Vector2 size,
                          Vector2 anchor) {
    auto go = Rect(parent, name, at, size, anchor);
    auto image = AddImage(*go, sprite, true);
    auto button = go->AddComponent<ui::Button>();
    button->targetGraphic = image;
    return button;
}

Popup MakePopup(Transform* parent, const std::string& name, Vector2 panel_size) {
    Popup popup;
    popup.root = Stretched(parent, name);
    AddImage(*Stretched(popup.root->transform(), "DarkLayer"), "DarkLayer", true);
    popup.panel = Rect(popup.root->transform(), "Panel", {0, 0}, panel_size);
    AddImage(*popup.panel, "Popup", true);
    auto title_box = Rect(popup.panel->transform(), "Title", {0, panel_size.y / 2 - 160}, {panel_size.x - 100, 200});
    popup.title = AddText(title_box->transform(), "TitleText", 110);
    popup.root->SetActive(false);
    return popup;
}

}  // namespace quabon::home
