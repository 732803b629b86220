#pragma once

#include "engine/game_object.h"
#include "engine/math/vector.h"
#include "engine/ref.h"

namespace ui {

class EventSystem;

// What a handler learns about one pointer. Positions are screen pixels (y up), as the original
// toolkit gives them; Screen::ScreenToCanvas turns them into canvas units.
struct PointerEventData {
    int pointerId = 0;  // 0 the mouse, 1 and up the fingers
    engine::Vector2 position;
    engine::Vector2 delta;
    engine::Vector2 pressPosition;
    engine::Ref<engine::GameObject> pointerEnter;    // what the pointer is over
    engine::Ref<engine::GameObject> pointerPress;    // what received the press
    engine::Ref<engine::GameObject> pointerDrag;     // what receives the drag
    engine::Ref<engine::GameObject> rawPointerPress; // the object hit at the press
    bool dragging = false;
    bool eligibleForClick = false;
    bool pressed = false;
    int clickCount = 0;
    float clickTime = 0;
    // A handler may mark an event used so that widgets under it leave it alone.
    bool used = false;
    void Use() { used = true; }

    engine::Vector2 canvasPosition() const;
};

}  // namespace ui
