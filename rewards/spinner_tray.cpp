/*
 * Rolls a random prize for one wheel tray, shows it, and later pays it into the player's counters.
 * Set_Random_Reward leaves one kind flag and its amount on the tray, and PrizeCode and Credit read
 * these back, so both speak of the latest roll. A click is only handed to the wheel, which decides
 * what a pick does. Each roll ends in On, which turns the new prize upright.
 */
#include "rewards/spinner_tray.h"

#include <cmath>

#include "app/game_manager_script.h"
#include "engine/math/random.h"
#include "rewards/prize_wheel.h"

namespace quabon {

namespace {
// Range leaves out its upper bound, so each index is valid. An empty list gives 0 rather than a
// read out of bounds.
int Pick(const std::vector<int>& values) {
    return values.empty() ? 0 : values[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(values.size())))];
}
}  // namespace

void Spinner_Tray::Start() {
    Clickable = false;
    Set_Random_Reward();
}

void Spinner_Tray::OnPointerClick(ui::PointerEventData&) {
    if (wheel) wheel->PickTray(*this);
}

void Spinner_Tray::Set_Random_Reward() {
    // PrizeCode and Credit act on the first flag they find set, so one left from an earlier roll
    // could win over the new prize.
    isSpinnerCard = isBee = isHint = isPointer = isRocket = isCoin = false;
    coin = hint = pointer = rocket = 0;
    std::string sprite, text;
    engine::Color colour = engine::Color::white();
    switch (Reward_Type) {
    case Tray_Type::Coin:
        coin = Pick(Coin_Values);
        isCoin = true;
        sprite = CoinSprite;
        text = std::to_string(coin) + "$";
        break;
    case Tray_Type::Ability: {
        // Hint, rocket or pointer: never the meteor shower, the last sprite.
        const int a = engine::Random::Range(0, std::max(1, static_cast<int>(Abilities_Sprites.size()) - 1));
        // With the four default sprites a is 0, 1 or 2. The max keeps the range from being empty
        // when the list holds one sprite or none.
        const int amount = Pick(Ability_Values);
        if (a == 0) isHint = true, hint = amount;
        else if (a == 1) isRocket = true, rocket = amount;
        else isPointer = true, pointer = amount;
        sprite = a < static_cast<int>(Abilities_Sprites.size()) ? Abilities_Sprites[static_cast<size_t>(a)] : "";
        text = std::to_string(amount);
        break;
    }
    case Tray_Type::Spinner_Or_Meteor_Shower:
        if (engine::Random::Range(0, 2) == 1) {
            isBee = true;
            sprite = Abilities_Sprites.empty() ? "" : Abilities_Sprites.back();
            colour = engine::Color::FromBytes(171, 80, 0);
        } else {
            isSpinnerCard = true;
            sprite = SpinSprite;
            colour = engine::Color::FromBytes(255, 210, 210);
        }
        text = std::to_string(1);
        break;
    }
    if (Prize) {
        Prize->SetSprite(sprite);
        Prize->SetColor(engine::Color::white());
    }
    if (PrizeText) {
        PrizeText->SetText(text);
        PrizeText->SetColor(colour);
        if (Reward_Type == Tray_Type::Spinner_Or_Meteor_Shower) PrizeText->SetFontSize(83);
    }
    On();
}

// Cancels the turns of both the tray and the wheel: a tray at 60 on a wheel at 90 gives -150.
float Spinner_Tray::UprightAngle() const {
    float angle = -transform()->localEulerAngles().z;
    if (wheel && wheel->Wheel) angle -= wheel->Wheel->localEulerAngles().z;
    return angle;
}

void Spinner_Tray::On() {
    if (!Prize) return;
    // The target is read every step: the wheel may turn meanwhile, and the prize must end upright.
    engine::Ref<Spinner_Tray> self(this);
    const float from = Prize->transform()->localEulerAngles().z;
    engine::Tweens::FloatFromTo(this, 0, 1, 0.5f, [self, from](float t) {
        if (!self || !self->Prize) return;
        // The remainder lies within half a turn, so the prize takes the short way: from 350 to 10
        // it turns +20, not -340.
        const float turn = std::remainder(self->UprightAngle() - from, 360.0f);
        self->Prize->transform()->SetLocalRotationZ(from + turn * t);
    }).SetTarget(this);
}

std::string Spinner_Tray::PrizeCode() const {
    if (isCoin) return "1," + std::to_string(coin);
    if (isHint) return "2," + std::to_string(hint);
    if (isPointer) return "3," + std::to_string(pointer);
    if (isRocket) return "4," + std::to_string(rocket);
    if (isBee) return "5,1";
    if (isSpinnerCard) return "6,1";
    return "";
}

// Pays without clearing the prize, so a second call pays again. The save comes last, to include
// the new count.
void Spinner_Tray::Credit() const {
    auto gm = GameManagerScript::Instance;
    if (!gm) return;
    if (isSpinnerCard) {
        gm->spinerCount += 1;
        gm->SetSpin();
    } else if (isBee) {
        gm->beesCount += 1;
    } else if (isHint) {
        gm->hintsCount += hint;
    } else if (isPointer) {
        gm->pointerCount += pointer;
    } else if (isRocket) {
        gm->rocketsCount += rocket;
    } else if (isCoin) {
        gm->coinsCount += coin;
        gm->RefreshCoinsTexts();
    }
    gm->SaveDataLocally();
}

}  // namespace quabon
