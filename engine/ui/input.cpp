/*
 * Buffers raw pointer, key and text events and turns them into state that stays fixed for one
 * frame. The Queue functions only append; BeginFrame clears what lasted a single frame, replays
 * the queues in order and hands the pointer events back to its caller. The polling functions read
 * the result, so they see nothing new until the next BeginFrame. All of it lives in one shared
 * InputState.
 */
#include "engine/ui/input.h"

#include <algorithm>
#include <map>
#include <set>

namespace ui {
namespace {

struct QueuedKey {
    KeyCode key;
    bool down;
};

struct InputState {
    std::vector<PointerInput> queued_pointers;
    std::vector<QueuedKey> queued_keys;
    std::string queued_text;

    std::map<int, Touch> touches;  // held pointers by id, with this frame's phase
    std::vector<int> ended;        // ended this frame (reported once with phase Ended)
    std::map<int, Touch> ended_touches;
    engine::Vector2 mouse;
    bool mouse_held = false, mouse_down = false, mouse_up = false;
    std::set<KeyCode> held, down, up;
    std::string text;
};

InputState& state() {
    static InputState s;
    return s;
}

// The pointer that plays the mouse: the mouse itself, else the lowest finger.
bool drives_mouse(int pointer) {
    auto& s = state();
    if (pointer == 0) return true;
    // A finger drives the mouse only while no pointer with a lower id is held: with 1 and 2 down,
    // moving 2 leaves the mouse where it is.
    for (auto& [id, touch] : s.touches)
        if (id < pointer && touch.phase != TouchPhase::Ended) return false;
    return true;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(state().touches.size() + state().ended_touches.size()); }

Touch Input::GetTouch(int index) {
    auto& s = state();
    // Held touches come first in order of id, then the ones that ended this frame, which matches
    // the sum in touchCount. An index can therefore mean another finger in the next frame;
    // fingerId is what stays the same.
    if (index < 0) return {};
    for (auto& [id, touch] : s.touches)
        if (index-- == 0) return touch;
    for (auto& [id, touch] : s.ended_touches)
        if (index-- == 0) return touch;
    return {};
}

bool Input::GetMouseButton(int button) { return button == 0 && state().mouse_held; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && state().mouse_down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && state().mouse_up; }
engine::Vector2 Input::mousePosition() { return state().mouse; }
bool Input::GetKey(KeyCode key) { return state().held.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return state().down.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return state().up.count(key) > 0; }
const std::string& Input::inputString() { return state().text; }

void Input::QueuePointer(int pointer, PointerPhase phase, engine::Vector2 screen) {
    state().queued_pointers.push_back({pointer, phase, screen});
}

void Input::QueueKey(KeyCode key, bool down) { state().queued_keys.push_back({key, down}); }

void Input::QueueText(const std::string& text) { state().queued_text += text; }

std::vector<PointerInput> Input::BeginFrame() {
    auto& s = state();
    s.ended_touches.clear();
    // Held touches carry over as stationary with no movement; the events replayed below overwrite
    // that where something happened.
    for (auto& [id, touch] : s.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    s.mouse_down = s.mouse_up = false;
    s.down.clear();
    s.up.clear();
    // Text is replaced each frame, not added to, so what was typed is seen for one frame only.
    s.text.swap(s.queued_text);
    s.queued_text.clear();

    std::vector<PointerInput> events;
    events.swap(s.queued_pointers);
    for (const PointerInput& e : events) {
        // Decided before the switch changes the touches, so that an Up is judged with its own
        // finger still held.
        bool mouse = drives_mouse(e.pointer);
        if (mouse) s.mouse = e.position;
        switch (e.phase) {
            case PointerPhase::Down: {
                Touch& t = s.touches[e.pointer];
                t = {e.pointer, e.position, {}, TouchPhase::Began};
                if (mouse) {
                    s.mouse_held = true;
                    s.mouse_down = true;
                }
                break;
            }
            case PointerPhase::Move: {
                auto it = s.touches.find(e.pointer);
                if (it == s.touches.end()) break;  // a hovering mouse is no touch
                // Several moves in one frame add up: from x 10 to 14 and then 20 gives a delta of
                // 10.
                it->second.deltaPosition = it->second.deltaPosition + (e.position - it->second.position);
                it->second.position = e.position;
                // A touch that begins and moves in the same frame still reports Began, so the
                // start of a press is not hidden by its movement.
                if (it->second.phase != TouchPhase::Began) it->second.phase = TouchPhase::Moved;
                break;
            }
            case PointerPhase::Up: {
                auto it = s.touches.find(e.pointer);
                if (it == s.touches.end()) break;
                Touch t = it->second;
                t.deltaPosition = t.deltaPosition + (e.position - t.position);
                t.position = e.position;
                t.phase = TouchPhase::Ended;
                s.touches.erase(it);
                // Moved out of the held touches but kept until the next BeginFrame, so that the
                // end can be polled once.
                s.ended_touches[e.pointer] = t;
                if (mouse) {
                    s.mouse_held = false;
                    // The down flag is left alone: a press and release within one frame show both
                    // flags with the button not held.
                    s.mouse_up = true;
                }
                break;
            }
        }
    }
    for (const QueuedKey& k : s.queued_keys) {
        if (k.down) {
            // A repeated down for a key already held does not count as a new press, and an up for
            // a key that is not held is ignored.
            if (!s.held.count(k.key)) s.down.insert(k.key);
            s.held.insert(k.key);
        } else if (s.held.erase(k.key)) {
            s.up.insert(k.key);
        }
    }
    s.queued_keys.clear();
    return events;
}

void Input::Reset() { state() = InputState{}; }

}  // namespace ui
