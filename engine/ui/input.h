#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace ui {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class KeyCode { None, Escape, Backspace, Delete, Return, LeftArrow, RightArrow, Home, End };
enum class PointerPhase { Down, Move, Up };

struct Touch {
    int fingerId = 0;
    engine::Vector2 position;  // screen pixels, y up
    engine::Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// One raw pointer event, in the order it happened.
struct PointerInput {
    int pointer = 0;  // 0 the mouse, 1 and up the fingers
    PointerPhase phase = PointerPhase::Move;
    engine::Vector2 position;  // screen pixels, y up
};

// The device state as game code polls it, frame by frame: touches, the mouse, keys and typed text.
// The mouse counts as the first touch while its button is held, and the first finger moves the
// mouse, so code written for either works with both. The back key is Escape.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);  // a default touch when out of range
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static engine::Vector2 mousePosition();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame; "\b" stands for a backspace.
    static const std::string& inputString();

    // Feeding, from the window or from tests. Events wait until the next frame's input step.
    static void QueuePointer(int pointer, PointerPhase phase, engine::Vector2 screen);
    static void QueueKey(KeyCode key, bool down);
    static void QueueText(const std::string& text);
    // Engine side: starts a frame with the queued events and returns the pointer events in order.
    static std::vector<PointerInput> BeginFrame();
    // Forgets everything (between tests).
    static void Reset();
};

}  // namespace ui
