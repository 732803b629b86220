/*
 * Creates the basic objects that the home screen's builders are put together from. Two functions
 * place a new object under its parent, Rect at a fixed size and Stretched at the parent's size,
 * and the others add images, texts and buttons on top of them. Touches are off for plain images
 * and texts and on for buttons, dark layers and panels. ScaledPopup works only on the result of
 * MakePopup, because it relies on the order of its children.
 */
#include "app/scenes/home_parts.h"

namespace quabon::home {

Ref<GameObject> Rect(Transform* parent, const std::string& name, Vector2 at, Vector2 size, Vector2 anchor) {
    auto go = GameObject::Create(name);
    Transform* t = go->transform();
    t->SetParent(parent, false);
    // Both anchors are the same point, so the size delta is the object's real size and doesn't
    // follow the parent's.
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
    // With the anchors on opposite corners, the size delta is added to the parent's size, so zero
    // means an exact fit.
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
    // A caption lies over its button, so it must let touches through.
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

Ref<ui::Text> Label(Transform* parent, const std::string& name, Vector2 at, Vector2 size, float font, Color color,
                    ui::TextAnchor anchor) {
    // The returned text is a child of the named box, so hiding its object leaves the empty box
    // active.
    return AddText(Rect(parent, name, at, size)->transform(), "Text", font, color, anchor);
}

Ref<GameObject> DarkLayer(Transform* parent, const std::string& name, Color color) {
    auto layer = Stretched(parent, name);
    AddImage(*layer, "DarkLayer", true, color);
    return layer;
}

Ref<GameObject> GrowingPanel(Transform* layer, const std::string& name, Vector2 size) {
    auto panel = Rect(layer, name, {0, 0}, size);
    AddImage(*panel, "Popup", true);
    panel->transform()->SetLocalScale({0, 0, 1});
    return panel;
}

Ref<ui::Image> AddFilledImage(GameObject& go, const std::string& sprite, ui::FillMethod method, float amount) {
    auto image = AddImage(go, sprite);
    // The fill method and amount only affect an image of the filled type.
    image->SetType(ui::Image::Type::Filled);
    image->SetFillMethod(method);
    image->SetFillAmount(amount);
    return image;
}

Popup MakePopup(Transform* parent, const std::string& name, Vector2 panel_size) {
    Popup popup;
    popup.root = Stretched(parent, name);
    // The dark layer must be added before the panel: it is drawn behind it, and ScaledPopup finds
    // it as child 0.
    DarkLayer(popup.root->transform(), "DarkLayer");
    popup.panel = Rect(popup.root->transform(), "Panel", {0, 0}, panel_size);
    AddImage(*popup.panel, "Popup", true);
    // For the default height of 1100 the title's centre is at 550 - 160 = 390, so its box ends 60
    // units below the panel's top edge.
    auto title_box = Rect(popup.panel->transform(), "Title", {0, panel_size.y / 2 - 160}, {panel_size.x - 100, 200});
    popup.title = AddText(title_box->transform(), "TitleText", 110);
    popup.root->SetActive(false);
    return popup;
}

void ScaledPopup(const Popup& popup) {
    // The root gets its own layer at alpha 0. Call this once per popup, as each call adds another
    // image.
    AddImage(*popup.root, "DarkLayer", true, {1, 1, 1, 0});
    popup.root->transform()->GetChild(0)->gameObject()->SetActive(false);  // the root's image is the layer
    popup.panel->transform()->SetLocalScale({0, 0, 1});
}

}  // namespace quabon::home
