#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"

namespace quabon {

class OnlineUIScript;
class UI_Manageer;

// On a button of a swipeable home page: a finger that drags from it (to swipe a page) does not
// press it when it lifts; a plain tap still does.
class IgnoreDragging : public engine::Behaviour, public ui::IBeginDragHandler, public ui::IDragHandler, public ui::IEndDragHandler {
public:
    engine::Ref<ui::Button> btn;
    engine::Ref<OnlineUIScript> Manager;
    engine::Ref<UI_Manageer> MainManager;
    std::string Type;

    void Start() override;
    void OnBeginDrag(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData&) override {}
    void OnEndDrag(ui::PointerEventData& e) override;
};

}  // namespace quabon
