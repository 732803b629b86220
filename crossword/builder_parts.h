/*
 * Makers that create an object, parent it and attach image, text or button components, handing
 * back a reference so the caller can adjust the result. They build on each other: MakeTextButton
 * takes its box from MakeRect, its picture from AddImage and its caption from AddText, which in
 * turn uses Stretch to fill its parent.
 */
#pragma once

#include <string>

#include "engine/core.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

// Small makers of the play screen's scene objects, shared by its builders.
namespace quabon::building {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;

inline Ref<GameObject> MakeRect(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetAnchoredPosition(at);
    go->transform()->SetSizeDelta(size);
    return go;
}

// With the anchors on opposite corners the size delta is relative to the parent, so zero means
// exactly the parent's size: inside a 520 by 210 button the child is 520 by 210 and follows later
// resizes.
inline void Stretch(Transform* t) {
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    t->SetAnchoredPosition({0, 0});
}

// Pointer hits are off by default, so decoration does not block what lies beneath; pass true for
// buttons and covering layers.
inline Ref<ui::Image> AddImage(GameObject& go, const char* sprite, bool hit = false, Color color = Color::white()) {
    auto image = go.AddComponent<ui::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(hit);
    image->SetColor(color);
    return image;
}

inline Ref<ui::Text> AddText(Transform* parent, const std::string& name, const std::string& text, float size, Color color) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    Stretch(go->transform());
    auto t = go->AddComponent<ui::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetFontStyle(ui::FontStyle::Bold);
    t->SetAlignment(ui::TextAnchor::MiddleCenter);
    t->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    t->SetShrinkToFit(true);  // a longer translation stays on its button or panel
    t->SetRaycastTarget(false);
    return t;
}

// A button with its picture and a caption child named "Text".
inline Ref<ui::Button> MakeTextButton(Transform* parent, const std::string& name, const std::string& label, Vector2 at,
                                      Vector2 size, const char* sprite = "PurpleBtn") {
    auto go = MakeRect(name, parent, at, size);
    // The picture takes the pointer hits, as AddText turns them off for the caption.
    AddImage(*go, sprite, true);
    AddText(go->transform(), "Text", label, 72, Color::white());
    return go->AddComponent<ui::Button>();
}

inline Ref<ui::Text> CaptionOf(const Ref<ui::Button>& button) { return button->GetComponentInChildren<ui::Text>(true); }

}  // namespace quabon::building
