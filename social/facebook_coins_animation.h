#pragma once

#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace ui {
class Text;
}

namespace quabon {

class UI_Manageer;

// The reward for connecting the social network: 250 coins, paid once per social-network account
// (the cloud keeps which accounts were paid, across accounts, devices and deletions). The payment
// is saved as soon as the cloud grants it; then the coins fly into the coin counter, which shows
// the new balance when the tenth lands.
class FacebookCoinsAnimation : public engine::Behaviour {
public:
    static constexpr int RewardCoins = 250;
    static constexpr int CoinsToLand = 10;
    static constexpr float HideDelay = 1.5f;

    engine::Ref<engine::GameObject> Coin;
    engine::Ref<engine::GameObject> CoinsBar;
    engine::Ref<ui::Text> coinsText;
    engine::Ref<UI_Manageer> Manager;
    std::vector<engine::Ref<engine::GameObject>> Coins;
    int count = 0;

    // Claims the reward for the social-network account connected now; when the cloud grants it,
    // pays and saves the coins at once and calls `paid` (to show the flying coins).
    static void ClaimReward(std::function<void()> paid);

    void OnEnable() override;
    void PlayAnimation(engine::Ref<engine::GameObject> coin);
    engine::Routine Hide();

private:
    void Landed(engine::Ref<engine::GameObject> coin);
};

}  // namespace quabon
