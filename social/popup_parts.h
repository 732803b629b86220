#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

namespace quabon::popup_parts {

// A child object at a position with a size.
engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const char* name, engine::Vector2 position,
                                      engine::Vector2 size);
// A centred white label that takes no touches.
engine::Ref<ui::Text> Label(engine::GameObject& parent, const char* name, const char* text, engine::Vector2 position,
                            float size);
// A transparent full-screen dark layer under the canvas; its image is returned.
engine::Ref<ui::Image> DarkLayer(engine::GameObject& canvas, const char* name);
// A panel of the layer, at scale 0 until shown.
engine::Ref<engine::GameObject> Panel(engine::GameObject& layer, const char* name, engine::Vector2 size);

// The popups' way in and out: the layer fades and the panel scales together in 0.2 s; closing
// deactivates the layer at the end.
void Open(const engine::Ref<ui::Image>& layer, const engine::Ref<engine::GameObject>& panel);
void Close(const engine::Ref<ui::Image>& layer, const engine::Ref<engine::GameObject>& panel);

}  // namespace quabon::popup_parts
