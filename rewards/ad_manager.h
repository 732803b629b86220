#pragma once

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/ref.h"

namespace quabon {

// The advertising layer over the ad platform. The local platform has no ads to load yet: it only
// starts, and reports ready in a later frame as a phone SDK does.
class ADManager : public engine::Behaviour {
public:
    static inline engine::Ref<ADManager> Instance;

    void Awake() override;

    static void InitAds();
    // A banner is asked for; interstitials are never requested. Nothing loads yet.
    static void RequestADS();
    static void HideBanner();

    // A rewarded advertisement for an ability was earned.
    using GiveAbility = engine::Event<>;
    static inline GiveAbility OnAbilityIsReady;
    // Smallest form until the advertising issue lands: the pending reward is marked as an ability,
    // but the local platform has no advertisement to show, so no reward follows.
    static void ShowADForAbility();
    static bool abilityRewardPending() { return ability_pending_; }

    static bool IsInitialized() { return initialized_; }
    static bool IsReady() { return ready_; }

private:
    static inline bool initialized_ = false;
    static inline bool ready_ = false;
    static inline bool ability_pending_ = false;
};

}  // namespace quabon
