#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quabon {

class PrizeWheel;

// The picture of one spin of the prize wheel won as a prize, wherever it is shown.
inline constexpr const char* kSpinCardSprite = "WheelAd";

// One tray of a prize wheel: it rolls a prize the player sees, and pays it when picked.
// Child 1 is its prize (an image with its amount text), child 2 its cap.
class Spinner_Tray : public engine::Behaviour, public ui::IPointerClickHandler {
public:
    enum class Tray_Type { Coin = 0, Ability = 1, Spinner_Or_Meteor_Shower = 2 };
    enum class SpinnerType { Main = 0, InGame = 1 };

    Tray_Type Reward_Type = Tray_Type::Coin;
    SpinnerType Type = SpinnerType::Main;
    std::vector<int> Coin_Values{10, 20, 30};
    std::vector<int> Ability_Values{1, 2, 3};
    // hint, rocket, pointer, meteor shower, in this order.
    std::vector<std::string> Abilities_Sprites{"HintIcon", "RocketIcon", "Point", "Meteor_Shower_Icon"};
    std::string CoinSprite = "Coin", SpinSprite = kSpinCardSprite;
    engine::Ref<ui::Image> Prize, Cap;
    // The tray's disc under the prize; it stays upright with the prize, lit from above as the cap.
    engine::Ref<ui::Image> Base;
    engine::Ref<ui::Text> PrizeText;
    // The dimming layer and the spotlight of a picked tray, shared by the trays of one wheel.
    engine::Ref<ui::Image> Fading_Panel, Highlight;
    PrizeWheel* wheel = nullptr;  // set by the wheel that holds the tray

    bool isSpinnerCard = false, isBee = false, isHint = false, isPointer = false, isRocket = false, isCoin = false;
    int coin = 0, hint = 0, pointer = 0, rocket = 0;

    // A tray may be picked now; shared by every tray of both wheels.
    static inline bool Clickable = false;

    void Start() override;
    void OnPointerClick(ui::PointerEventData& e) override;

    void Set_Random_Reward();
    // Adds the prize now on the tray to the player's counters.
    void Credit() const;
    // The prize as "<kind>,<amount>" in the ad layer's reward kinds, for the log and the tests.
    std::string PrizeCode() const;
    // Turns the prize upright on screen in 0.5 s, whatever the wheel's angle.
    void On();
    // The prize's local angle that is upright on screen at the wheel's angle now.
    float UprightAngle() const;
};

}  // namespace quabon
