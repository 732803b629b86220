/*
 * Makes the objects popups are built from and plays their opening and closing. A popup is a dark
 * layer with a panel inside it; DarkLayer returns the layer active, so the builder has to
 * deactivate it, and from then on Open and Close take the same pair. Their tweens have the panel
 * as target, by which either one stops the other.
 */
#include "social/popup_parts.h"

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace quabon::popup_parts {
namespace {

constexpr float PopupSeconds = 0.2f;

}  // namespace

engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const char* name, engine::Vector2 position,
                                      engine::Vector2 size) {
    auto go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    go->transform()->SetAnchoredPosition(position);
    go->transform()->SetSizeDelta(size);
    return go;
}

engine::Ref<ui::Text> Label(engine::GameObject& parent, const char* name, const char* text, engine::Vector2 position,
                            float size) {
    auto go = Child(parent, name, position, {1100, 220});
    auto label = go->AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(engine::Color::white());
    label->SetAlignment(ui::TextAnchor::MiddleCenter);
    // The label lets touches pass, so one placed on a button does not block its press.
    label->SetRaycastTarget(false);
    return label;
}

engine::Ref<ui::Image> DarkLayer(engine::GameObject& canvas, const char* name) {
    auto layer = engine::GameObject::Create(name);
    layer->transform()->SetParent(canvas.transform(), false);
    // Anchors at opposite corners with no extra size make the layer as large as the canvas,
    // whatever its resolution.
    layer->transform()->SetAnchorMin({0, 0});
    layer->transform()->SetAnchorMax({1, 1});
    layer->transform()->SetSizeDelta({0, 0});
    auto dark = layer->AddComponent<ui::Image>();
    dark->SetColor({0.05f, 0.03f, 0.12f, 0});
    return dark;
}

engine::Ref<engine::GameObject> Panel(engine::GameObject& layer, const char* name, engine::Vector2 size) {
    auto panel = Child(layer, name, {0, 0}, size);
    panel->AddComponent<ui::Image>()->SetColor({0.16f, 0.12f, 0.35f, 1});
    panel->transform()->SetLocalScale({0, 0, 1});
    return panel;
}

// One opening or closing at a time: a popup opened again while it closes stays open.
void Open(const engine::Ref<ui::Image>& layer, const engine::Ref<engine::GameObject>& panel) {
    if (!layer || !panel) return;
    // The running sequence also fades the layer, but its target is the panel, so this one call
    // stops both parts.
    engine::Tweens::Kill(panel.get());
    layer->gameObject()->SetActive(true);
    engine::Tweens::Sequence()
        .SetTarget(panel.get())
        .Append(ui::UITweens::Fade(layer.get(), 1, PopupSeconds))
        .Join(engine::Tweens::Scale(panel->transform(), 1, PopupSeconds));
}

void Close(const engine::Ref<ui::Image>& layer, const engine::Ref<engine::GameObject>& panel) {
    if (!layer || !panel) return;
    // The parameter refers to the caller's Ref, which may change or end during the 0.2 s, so the
    // callback keeps a copy and tests it before use.
    engine::Ref<ui::Image> kept = layer;
    engine::Tweens::Kill(panel.get());
    engine::Tweens::Sequence()
        .SetTarget(panel.get())
        .Append(ui::UITweens::Fade(layer.get(), 0, PopupSeconds))
        .Join(engine::Tweens::Scale(panel->transform(), 0, PopupSeconds))
        .OnComplete([kept] {
            if (kept) kept->gameObject()->SetActive(false);
        });
}

}  // namespace quabon::popup_parts
