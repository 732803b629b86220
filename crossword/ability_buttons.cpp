// The ability buttons' state by career progress, and their counters.
#include "app/game_manager_script.h"
#include "crossword/grid_ui_script.h"

namespace quabon {

// An ability that is off stays on screen: its icon changes to the not-available picture, its badge
// is hidden and its image stops taking taps.
void GridUIScript::SetAbilityButton(AbilityButtonParts& parts, bool on) {
    if (parts.image) parts.image->SetRaycastTarget(on);
    if (parts.icon) parts.icon->SetSprite(on ? parts.available : parts.notAvailable);
    if (parts.badge) parts.badge->gameObject()->SetActive(on);
}

// Each ability opens at a fixed career level. At level 3, for instance, the hint, the shuffle and
// the pointer are on while the rocket is still off. With no manager or a level below 1, the
// buttons keep their last state.
void GridUIScript::SetButtonsStates() {
    auto gm = GameManagerScript::Instance;
    if (!gm || gm->Current_Level < 1) return;
    const int level = gm->Current_Level;
    SetAbilityButton(Hint, level >= 2);
    SetAbilityButton(Pointer, level >= 3);
    SetAbilityButton(Rocket, level >= 4);
    if (ShuffleImage) ShuffleImage->SetRaycastTarget(level >= 2);
}

// Shows either the count or the price, never both: a count of 0 with price 50 hides the count and
// reads "50$".
void GridUIScript::ShowAbilityCount(AbilityButtonParts& parts, int count, int price, const ui::Sprite& available,
                                    const ui::Sprite& not_available) {
    const bool have = count > 0;
    if (parts.count) {
        parts.count->gameObject()->SetActive(have);
        if (have) parts.count->SetText(std::to_string(count));
    }
    if (parts.price) {
        parts.price->gameObject()->SetActive(!have);
        if (!have) parts.price->SetText(std::to_string(price) + "$");
    }
    if (parts.badge) parts.badge->SetSprite(have ? available : not_available);
}

void GridUIScript::ControlAbilitiesTexts() {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    ShowAbilityCount(Rocket, gm->rocketsCount, 300, AbilityAvailable, AbilityNotAvailable);
    ShowAbilityCount(Pointer, gm->pointerCount, 150, AbilityAvailable, AbilityNotAvailable);
    ShowAbilityCount(Hint, gm->hintsCount, 50, AbilityAvailable, AbilityNotAvailable);
    // Each refresh of the counters also saves, so a change in the counts is stored when this is
    // called after it.
    gm->SaveDataLocally();
}

}  // namespace quabon
