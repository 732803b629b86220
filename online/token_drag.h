#pragma once

#include "engine/core.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace quabon {

class OnlineUIScript;
class ChooseDifficultyScript;

// The picker's card: dragged down into the slot, it puts the stake in like the insert button. A
// player who can pay neither a card nor its price cannot pick it up.
class TokenDrag : public engine::Behaviour, public ui::IBeginDragHandler, public ui::IDragHandler, public ui::IEndDragHandler {
public:
    engine::Ref<engine::GameObject> Spent;  // the flying copy
    engine::Ref<ui::Image> img;
    engine::Ref<OnlineUIScript> OnlineMain;
    engine::Ref<ChooseDifficultyScript> DifficultyScript;
    ui::Sprite Blue, Purple;
    bool isBlue = true;

    void OnBeginDrag(ui::PointerEventData& eventData) override;
    void OnDrag(ui::PointerEventData& eventData) override;
    void OnEndDrag(ui::PointerEventData& eventData) override;

    void Awake() override;

private:
    engine::Vector2 last_;
};

}  // namespace quabon
