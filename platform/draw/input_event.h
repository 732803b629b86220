#pragma once

#include <string>

#include "platform/draw/geometry.h"

namespace draw {

enum class InputType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Quit, FocusChanged };

enum class Key { Unknown, Back, Backspace, Delete, Enter, Left, Right, Home, End };

// One input event from the window, positions in design units. The mouse is pointer 0 and each
// finger on a touch screen gets the next free id from 1.
struct InputEvent {
    InputType type = InputType::PointerMove;
    int pointer = 0;
    Point position;
    bool button_held = false;  // for moves: whether the pointer is pressed
    Key key = Key::Unknown;
    std::string text;          // typed text for Text events
    bool focused = true;       // for FocusChanged
};

}  // namespace draw
