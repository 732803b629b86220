/*
 * Pays the reward for connecting and, separately, plays the coins flying to the counter.
 * ClaimReward changes and saves the balance, then calls back so the caller can start the show.
 * Enabling the component launches the coins, each one reports to Landed, and the tenth landing
 * refreshes the texts and starts Hide. The animation itself adds no coins.
 */
#include "social/facebook_coins_animation.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/ui_manageer.h"
#include "engine/log.h"
#include "engine/math/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "social/cloud_services.h"

namespace quabon {

void FacebookCoinsAnimation::ClaimReward(std::function<void()> paid) {
    services::CloudAuth* auth = CloudServices::Auth();
    services::SocialNetwork* network = CloudServices::Social();
    if (!auth || !network || !network->logged_in()) return;
    services::SocialCredential credential{"facebook", network->current_token().token, ""};
    auth->claim_connect_reward(credential)->then([paid = std::move(paid)](const platform::Result<bool>& granted) {
        // Two different outcomes are told apart: an empty result means the claim failed, while a
        // result holding false means it was answered but nothing is due.
        if (!granted) {
            engine::Log::warning("the connect reward could not be claimed: " + granted.error().message);
            return;
        }
        auto game = GameManagerScript::Instance;
        if (!*granted || !game) return;  // this social-network account was paid before
        // With 100 coins before, the balance becomes 350 and is saved before the callback runs, so
        // an interrupted animation costs the player nothing.
        game->coinsCount += RewardCoins;
        game->SaveDataLocally();
        if (paid) paid();
    });
}

void FacebookCoinsAnimation::OnEnable() {
    // Landed compares this with an exact number, so each showing must start from zero.
    count = 0;
    for (const auto& coin : Coins) PlayAnimation(coin);
}

void FacebookCoinsAnimation::PlayAnimation(engine::Ref<engine::GameObject> coin) {
    if (!coin) return;
    float x = static_cast<float>(engine::Random::Range(-1200, 400));
    float y = static_cast<float>(engine::Random::Range(200, 500));
    // The target is read once at the start, so a counter that moves later is not followed. Without
    // Coin the coins fly to the world origin.
    engine::Vector3 target = Coin ? Coin->transform()->position() : engine::Vector3{};
    engine::Ref<FacebookCoinsAnimation> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    sequence.Append(engine::Tweens::LocalMove(coin->transform(), {x, y, 0}, 0.35f));
    sequence.Append(engine::Tweens::ShakePosition(coin->transform(), 0.5f, {50, 50, 50}, 50, 90, true));
    sequence.Append(engine::Tweens::Move(coin->transform(), target, 0.35f));
    // With the bar pulse a coin takes 2.2 seconds from start to landing, without it 1.7.
    if (CoinsBar) {
        sequence.Append(engine::Tweens::Scale(CoinsBar->transform(), 0.9f, 0.25f));
        sequence.Append(engine::Tweens::Scale(CoinsBar->transform(), 1.f, 0.25f));
    }
    sequence.AppendInterval(0.5f);
    sequence.OnComplete([self, coin] {
        if (self) self->Landed(coin);
    });
}

void FacebookCoinsAnimation::Landed(engine::Ref<engine::GameObject> coin) {
    ++count;
    if (coin) coin->SetActive(false);
    auto game = GameManagerScript::Instance;
    if (!game) return;
    // The closing steps run once, on exactly the tenth landing. Coins therefore needs at least ten
    // valid entries, because empty ones never land and the popup would stay open; landings after
    // the tenth only save.
    if (count != CoinsToLand) {
        game->SaveDataLocally();
        return;
    }
    if (auto audio = AudioManagerScript::Instance) audio->PlayInGameEffects("GemCollect");
    // The coins were paid when the cloud granted them; the counters show them now.
    game->SaveDataLocally();
    game->RefreshCoinsTexts();
    if (coinsText) coinsText->SetText(std::to_string(game->coinsCount) + "$");
    StartRoutine(Hide());
}

engine::Routine FacebookCoinsAnimation::Hide() {
    // Real time is used so the wait also ends while game time is paused.
    co_await engine::WaitForSecondsRealtime{HideDelay};
    if (Manager) Manager->Hide_Facebook_Popup_Animation(false);
    gameObject()->SetActive(false);
}

}  // namespace quabon
