#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/ui/event_handlers.h"

namespace ui {

// Pointer events of its object handed to callbacks set in code, for objects that need no class of
// their own. Like any handler it takes every pointer event of its object, set or not.
class EventTrigger : public engine::Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    Callback onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag;

    EventTrigger() = default;
    // Callbacks capture their owner; a copy made by Instantiate starts without them.
    EventTrigger(const EventTrigger& other) : engine::Behaviour(other) {}

    void OnPointerEnter(PointerEventData& e) override { call(onPointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { call(onPointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { call(onPointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { call(onPointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { call(onPointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { call(onBeginDrag, e); }
    void OnDrag(PointerEventData& e) override { call(onDrag, e); }
    void OnEndDrag(PointerEventData& e) override { call(onEndDrag, e); }

private:
    static void call(const Callback& c, PointerEventData& e) {
        if (c) c(e);
    }
};

}  // namespace ui
