/*
 * Turns raw pointer input into enter, exit, press, drag, click and selection events on scene
 * objects. Process finds or creates the state of the pointer, raycasts for the object under it,
 * then runs Press, Drag or Release, with HandleEnterExit keeping the hover chain up to date. That
 * state carries from one input to the next, so a pointer's events must arrive in order. Handlers
 * may destroy objects or change the selection, so objects are held as Refs and tested again
 * between calls.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/game_time.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/render_list.h"
#include "engine/ui/screen.h"

namespace ui {
namespace {

EventSystem*& current_slot() {
    static EventSystem* current = nullptr;
    return current;
}

engine::GameObject* common_root(engine::GameObject* a, engine::GameObject* b) {
    if (!a || !b) return nullptr;
    for (engine::Transform* t = a->transform(); t; t = t->parent())
        if (b->transform()->IsChildOf(t)) return t->gameObject();
    return nullptr;
}

constexpr float kDoubleClickSeconds = 0.3f;

}  // namespace

engine::Vector2 PointerEventData::canvasPosition() const { return Screen::ScreenToCanvas(position); }

// Takes over the current slot and remembers the system it displaced. Systems should end newest
// first, so that the destructor puts back one that still exists.
EventSystem::EventSystem() : previous_(current_slot()) { current_slot() = this; }

EventSystem::~EventSystem() {
    if (current_slot() == this) current_slot() = previous_;
}

EventSystem* EventSystem::current() { return current_slot(); }

const PointerEventData* EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

// A negative id asks about any pointer.
bool EventSystem::IsPointerOverGameObject(int pointer) const {
    for (const auto& [id, p] : pointers_)
        if ((pointer < 0 || id == pointer) && p.data.pointerEnter) return true;
    return false;
}

void EventSystem::SetSelectedGameObject(engine::GameObject* go) {
    if (selected_.get() == go) return;
    engine::Ref<engine::GameObject> old = selected_;
    // Stored before the handlers run, so a deselect handler that asks for the selection already
    // sees the new one.
    selected_ = go;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old.get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else meanwhile; only the latest choice counts.
    if (go && selected_.get() == go)
        ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

// Compares the object that would handle selection, not the hit itself, so pressing a child of the
// selected object keeps the selection. It only clears; it does not select the new object.
void EventSystem::DeselectIfSelectionChanged(engine::GameObject* hit) {
    engine::GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::UpdateSelected() {
    if (auto* go = selected_.get())
        ExecuteEvents::Execute<IUpdateSelectedHandler>(go, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

// Moves the hover from the old object to target, sending events just to the part of the hierarchy
// that differs. A null target means the pointer is over nothing.
void EventSystem::HandleEnterExit(PointerState& p, engine::GameObject* target) {
    PointerEventData& d = p.data;
    // With no new target, or when the old one is gone, there is no common ancestor to stop at, so
    // everything still hovered gets its exit. The list is copied and cleared first, so handlers
    // see it already empty.
    if (!target || !d.pointerEnter) {
        auto hovered = p.hovered;
        p.hovered.clear();
        for (auto& h : hovered)
            if (h) ExecuteEvents::Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        if (!target) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter && d.pointerEnter.get() == target) return;
    engine::Ref<engine::GameObject> target_ref(target);
    // Ancestors shared by both objects stay hovered. Moving from an icon to a label under the same
    // button sends exit to the icon and enter to the label, and nothing to the button. With no
    // common ancestor, both walks run to the top.
    engine::GameObject* root = common_root(d.pointerEnter.get(), target);
    if (engine::GameObject* old = d.pointerEnter.get()) {
        // The chain is collected before any handler runs, because a handler could reparent or
        // destroy objects during the walk.
        std::vector<engine::Ref<engine::GameObject>> chain;
        for (engine::Transform* t = old->transform(); t && t->gameObject() != root; t = t->parent())
            chain.emplace_back(t->gameObject());
        for (auto& go : chain) {
            if (!go) continue;
            ExecuteEvents::Execute<IPointerExitHandler>(go.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
            p.hovered.erase(std::remove(p.hovered.begin(), p.hovered.end(), go), p.hovered.end());
        }
    }
    d.pointerEnter = target_ref;
    if (!target_ref) return;  // an exit handler destroyed the new target
    std::vector<engine::Ref<engine::GameObject>> chain;
    for (engine::Transform* t = target->transform(); t && t->gameObject() != root; t = t->parent())
        chain.emplace_back(t->gameObject());
    for (auto& go : chain) {
        if (!go) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(go.get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        p.hovered.push_back(go);
    }
}

void EventSystem::Press(PointerState& p, engine::GameObject* hit) {
    PointerEventData& d = p.data;
    d.eligibleForClick = true;
    d.pressed = true;
    d.dragging = false;
    d.used = false;
    d.delta = {};
    d.pressPosition = d.position;
    // The hover and deselect handlers below can destroy the hit object, so it is read back from
    // the Ref after them.
    engine::Ref<engine::GameObject> hit_ref(hit);
    HandleEnterExit(p, hit);
    DeselectIfSelectionChanged(hit_ref.get());
    hit = hit_ref.get();
    engine::GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object with no pointer-down handler can still be clicked: the nearest click handler then
    // counts as the pressed object.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit_ref.get());
    float now = engine::Time::unscaledTime();
    if (pressed && d.pointerPress.get() == pressed && now - d.clickTime < kDoubleClickSeconds) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = hit_ref;
    // The drag receiver is fixed at the press and may be a different object from the pressed one,
    // such as a scroll view around a button. Without one, later moves never start a drag.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit_ref.get());
    if (auto* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(PointerState& p) {
    PointerEventData& d = p.data;
    if (!d.pressed || !d.pointerDrag) return;
    if (!d.dragging) {
        engine::Vector2 moved = d.position - d.pressPosition;
        // The distance is measured from the press, not from the last move, so slow movement adds
        // up: with a threshold of 10, two moves of 6 in one direction start the drag.
        if (moved.magnitude() < drag_threshold_) return;
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // A drag taken by another object (a scroll view under a button) ends the press without a click.
    if (d.pointerPress.get() != d.pointerDrag.get()) {
        // On later moves pointerPress is already null, so the pointer-up is sent once.
        if (auto* press = d.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Tested again because the begin or pointer-up handler may have destroyed the drag receiver.
    if (auto* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// Sends pointer-up, then click, then end-drag, and resets the press state last so the handlers can
// still read it.
void EventSystem::Release(PointerState& p, engine::GameObject* hit) {
    PointerEventData& d = p.data;
    engine::Ref<engine::GameObject> hit_ref(hit);
    engine::Ref<engine::GameObject> press = d.pointerPress;
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    engine::GameObject* click_handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit_ref.get());
    // A click needs the release to land on the same handler as the press. Pressing a button and
    // sliding off it before letting go gives a pointer-up but no click.
    if (press && press.get() == click_handler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging && d.pointerDrag)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.eligibleForClick = false;
    d.pressed = false;
    d.dragging = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
}

void EventSystem::Process(const PointerInput& input, const RenderList& hits) {
    auto it = pointers_.find(input.pointer);
    if (it == pointers_.end()) {
        // A finger exists from its press on; the mouse also while it hovers.
        if (input.phase != PointerPhase::Down && input.pointer != 0) return;
        it = pointers_.emplace(input.pointer, PointerState{}).first;
        it->second.data.pointerId = input.pointer;
        // Starting from the input's own position makes the first delta zero instead of a jump from
        // the origin.
        it->second.data.position = input.position;
    }
    PointerState& p = it->second;
    p.data.delta = input.position - p.data.position;
    p.data.position = input.position;
    engine::GameObject* hit = hits.Raycast(Screen::ScreenToCanvas(input.position));

    switch (input.phase) {
        case PointerPhase::Down:
            if (p.data.pressed) Release(p, hit);  // a lost release: end the old press first
            Press(p, hit);
            break;
        case PointerPhase::Move:
            HandleEnterExit(p, hit);
            Drag(p);
            break;
        case PointerPhase::Up: {
            // A release without a press is ignored.
            if (!p.data.pressed) break;
            Release(p, hit);
            if (input.pointer != 0) {
                HandleEnterExit(p, nullptr);  // a lifted finger is over nothing
                // Must come last, since erasing the entry leaves p dangling.
                pointers_.erase(input.pointer);
            } else {
                // The release handlers may have destroyed or changed what lies under the mouse, so
                // the earlier hit cannot be reused. If the object differs, the hover is left
                // completely and entered anew, shared ancestors included.
                engine::GameObject* over = hits.Raycast(Screen::ScreenToCanvas(input.position));
                if (over != p.data.pointerEnter.get()) {
                    HandleEnterExit(p, nullptr);
                    HandleEnterExit(p, over);
                }
            }
            break;
        }
    }
}

}  // namespace ui
