#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace ui {
class Text;
}

namespace quabon {

class UI_Manageer;

// The reward for connecting the social network: the coins fly into the coin counter and, when the
// tenth lands, 250 coins are paid (once per device: the payment is stored with the coins).
class FacebookCoinsAnimation : public engine::Behaviour {
public:
    static constexpr int RewardCoins = 250;
    static constexpr int CoinsToLand = 10;
    static constexpr float HideDelay = 1.5f;
    // Set in the key-value store, in the same save as the coins, when the reward has been paid.
    static constexpr const char* PaidKey = "FacebookCoinsPaid";

    engine::Ref<engine::GameObject> Coin;
    engine::Ref<engine::GameObject> CoinsBar;
    engine::Ref<ui::Text> coinsText;
    engine::Ref<UI_Manageer> Manager;
    std::vector<engine::Ref<engine::GameObject>> Coins;
    int count = 0;

    void OnEnable() override;
    void PlayAnimation(engine::Ref<engine::GameObject> coin);
    engine::Routine Hide();

private:
    void Landed(engine::Ref<engine::GameObject> coin);
};

}  // namespace quabon
