/*
 * Turns a drag of the stake card into a stake. The begin event checks that the player can pay and
 * fixes the colour, drag events move the flying copy, and the end event hands the stake to the
 * page. No cards or coins are deducted here.
 */
#include "online/token_drag.h"

#include "app/game_manager_script.h"
#include "online/online_ui_script.h"
#include "online/round_invitation_script.h"
#include "online/online_invitation_rejection.h"
#include "engine/ui/screen.h"
#include "online/choose_difficulty_script.h"

namespace quabon {

namespace {
constexpr float kDraggedScale = 0.5f;
constexpr float kDraggedAlpha = 127.0f / 255.0f;
}  // namespace

void TokenDrag::Awake() {
    if (!img) img = gameObject()->GetComponent<ui::Image>();
}

void TokenDrag::OnBeginDrag(ui::PointerEventData& eventData) {
    auto* game = GameManagerScript::Instance.get();
    // Without a difficulty script the card counts as blue.
    const bool blue = !DifficultyScript || ChooseDifficultyScript::IsBlue(DifficultyScript->OnlineType);
    const int cards = game ? (blue ? game->blueToken : game->purpleToken) : 0;
    const int price = blue ? GameManagerScript::bluePrice : GameManagerScript::purplePrice;
    // One card is enough, and so are coins equal to the price: 0 cards with exactly the price
    // passes.
    if (!game || (cards <= 0 && game->coinsCount < price)) {
        eventData.pointerDrag = nullptr;  // no drag events follow
        return;
    }
    isBlue = blue;
    if (Spent)
        if (auto image = Spent->GetComponent<ui::Image>()) image->SetSprite(blue ? Blue : Purple);
    last_ = eventData.position;
}

void TokenDrag::OnDrag(ui::PointerEventData& eventData) {
    // Both points are converted before subtracting, so the step is in canvas units. The copy moves
    // at double speed: 10 units of pointer travel shift it 20.
    engine::Vector2 moved = ui::Screen::ScreenToCanvas(eventData.position) - ui::Screen::ScreenToCanvas(last_);
    last_ = eventData.position;
    if (Spent) {
        engine::Transform* t = Spent->transform();
        t->SetAnchoredPosition(t->anchoredPosition() + moved * 2.0f);
        Spent->SetActive(true);
    }
    transform()->SetLocalScale({kDraggedScale, kDraggedScale, kDraggedScale});
    if (img) {
        engine::Color c = img->color();
        c.a = kDraggedAlpha;
        img->SetColor(c);
    }
}

void TokenDrag::OnEndDrag(ui::PointerEventData&) {
    // The copy in flight tells the page this stake came by a drag.
    if (OnlineMain && DifficultyScript) OnlineMain->CheckAvailability(DifficultyScript->OnlineType);
}

}  // namespace quabon
