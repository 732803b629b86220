#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "engine/routine/routine.h"
#include "services/ad_platform.h"
#include "services/house_ad_platform.h"

namespace quabon {

// The purpose of the rewarded ad last asked for.
enum class ADType { Normal = 0, Online = 1, Spin = 2, Ability = 3, Coin = 4, None = 5 };
using DelayFor = services::DelayFor;

// The advertising layer every screen talks to: shows rewarded ads for a purpose, credits what a
// watched ad grants and tells the screens through static events. Lives on the object that survives
// every scene load.
class ADManager : public engine::Behaviour, public services::AdPlatformListener {
public:
    using GiveReward = engine::Event<std::string>;
    using GiveAbility = engine::Event<>;
    using NoRewardAdAvailable = engine::Event<>;
    using RewardedIsCancelled = engine::Event<>;

    static inline engine::Ref<ADManager> Instance;
    static inline std::unique_ptr<services::AbstractAdPlatform> CurrentAdPlatform;
    static inline ADType Type = ADType::None;
    static inline int rewardVedioIndex = 0;

    static inline GiveReward OnRewardIsReady;
    static inline GiveAbility OnAbilityIsReady;
    static inline GiveAbility OnCoinIsReady;
    static inline NoRewardAdAvailable OnUnAvailableRewarded;
    static inline RewardedIsCancelled OnCloseRewardedAD;

    // The house-ad network new platforms are made with: the settings' values unless a test sets it.
    static inline std::optional<services::HouseAdNetwork> Network;
    static services::HouseAdNetwork NetworkFromSettings();

    void Awake() override;
    void OnDestroy() override;

    static void InitAds();
    static void RequestADS();
    static void HideBanner();
    static void ShowSequenceAD(int number);
    static void ShowADForCard();
    static void ShowADForSpin();
    static void ShowADForAbility();
    static void ShowADForCoin();
    static void ShowInterstitial();
    static ADType GetADType() { return Type; }
    static void AdIsUnAvailable();

    // The platform in use, when it is the house-ad one (the window and the tests look at its ads).
    static services::HouseAdPlatform* HouseAds();

    void GetSequenceRewardForPlayer();
    void GetUniqueRewardForPlayer();
    // Credits one sequence ad's reward and returns its code "<kind>,<amount>".
    std::string PickRewardForPlayer(int number);
    engine::Routine CallReward(std::string reward);
    engine::Routine CancelReward();
    engine::Routine CallAfterADelay(DelayFor Delay);
    void ADIsClosed();
    void AddDelay(DelayFor Delay);

    // What the platform reports.
    void SequenceRewardEarned() override { GetSequenceRewardForPlayer(); }
    void UniqueRewardEarned() override { GetUniqueRewardForPlayer(); }
    void RewardedClosedEarly() override { ADIsClosed(); }
    void RetryAfterDelay(DelayFor what) override { AddDelay(what); }
    void NoRewardedLoaded() override { AdIsUnAvailable(); }

private:
    void AbilityIsReady();
    void CoinsAreReady();
    void RewardIsReady(const std::string& rwd);
    int languageSubscription_ = 0;
};

}  // namespace quabon
