#include "social/facebook_coins_animation.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/local_storage_manager.h"
#include "app/ui_manageer.h"
#include "engine/math/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace quabon {

void FacebookCoinsAnimation::OnEnable() {
    count = 0;
    for (const auto& coin : Coins) PlayAnimation(coin);
}

void FacebookCoinsAnimation::PlayAnimation(engine::Ref<engine::GameObject> coin) {
    if (!coin) return;
    float x = static_cast<float>(engine::Random::Range(-1200, 400));
    float y = static_cast<float>(engine::Random::Range(200, 500));
    engine::Vector3 target = Coin ? Coin->transform()->position() : engine::Vector3{};
    engine::Ref<FacebookCoinsAnimation> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    sequence.Append(engine::Tweens::LocalMove(coin->transform(), {x, y, 0}, 0.35f));
    sequence.Append(engine::Tweens::ShakePosition(coin->transform(), 0.5f, {50, 50, 50}, 50, 90, true));
    sequence.Append(engine::Tweens::Move(coin->transform(), target, 0.35f));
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
    if (count != CoinsToLand) {
        game->SaveDataLocally();
        return;
    }
    if (auto audio = AudioManagerScript::Instance) audio->PlayInGameEffects("GemCollect");
    // Paid once, and saved at once with the mark that it was, so a second connection or a quit
    // before the next save neither pays twice nor loses the coins.
    if (LocalStorageManager::GetInt(PaidKey) != 1) {
        game->coinsCount += RewardCoins;
        LocalStorageManager::SetInt(PaidKey, 1);
    }
    game->SaveDataLocally();
    if (coinsText) coinsText->SetText(std::to_string(game->coinsCount) + "$");
    StartRoutine(Hide());
}

engine::Routine FacebookCoinsAnimation::Hide() {
    co_await engine::WaitForSecondsRealtime{HideDelay};
    if (Manager) Manager->Hide_Facebook_Popup_Animation(false);
    gameObject()->SetActive(false);
}

}  // namespace quabon
