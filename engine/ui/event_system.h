#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/ref.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_event_data.h"

namespace ui {

class RenderList;

// Turns pointer input into pointer events on objects: enter and exit as the pointer crosses them,
// down on the object hit, up on the object that took the down (wherever the pointer ends), click
// when the up is over that object, drags past a threshold. Several pointers are tracked at once.
// Also keeps the selected object.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    engine::GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Sends deselect to the old object and select to the new one.
    void SetSelectedGameObject(engine::GameObject* go);

    // Screen pixels a press must move before a drag begins.
    float pixelDragThreshold() const { return drag_threshold_; }
    void SetPixelDragThreshold(float pixels) { drag_threshold_ = pixels; }

    // Whether a pointer (any, by default) is over an object that a canvas draws.
    bool IsPointerOverGameObject(int pointer = -1) const;
    const PointerEventData* pointer(int id) const;

    // Engine side: hit tests come from the list of the frame; one pointer event is handled at once.
    void Process(const PointerInput& input, const RenderList& hits);
    // Calls the selected object's update handler (typed keys for input fields).
    void UpdateSelected();

private:
    struct PointerState {
        PointerEventData data;
        std::vector<engine::Ref<engine::GameObject>> hovered;
    };
    void HandleEnterExit(PointerState& p, engine::GameObject* target);
    void Press(PointerState& p, engine::GameObject* hit);
    void Release(PointerState& p, engine::GameObject* hit);
    void Drag(PointerState& p);
    void DeselectIfSelectionChanged(engine::GameObject* hit);

    std::map<int, PointerState> pointers_;
    engine::Ref<engine::GameObject> selected_;
    float drag_threshold_ = 10;
    EventSystem* previous_ = nullptr;
};

}  // namespace ui
