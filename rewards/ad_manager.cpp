#include "rewards/ad_manager.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace quabon {

void ADManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void ADManager::InitAds() {
    initialized_ = true;
    ready_ = false;
    // The SDK's completion reaches the game in a later frame, on the main thread.
    if (auto* engine = engine::Engine::CurrentOrNull()) {
        engine->mainThreadQueue().post([] {
            ready_ = true;
            engine::Log::info("ads: the local ad platform is ready (no ads to load)");
        });
    }
}

void ADManager::RequestADS() {}

void ADManager::HideBanner() {}

void ADManager::ShowADForAbility() {
    ability_pending_ = true;
    engine::Log::info("ads: no rewarded advertisement on the local ad platform");
}

}  // namespace quabon
