#pragma once

namespace services {

// What to request again after a load failure.
enum class DelayFor { Banner = 0, Interstitial = 1, Rewarded = 2 };

// What an ad platform reports back to the advertising layer. Every call arrives on the main thread.
class AdPlatformListener {
public:
    virtual ~AdPlatformListener() = default;
    // A rewarded ad was asked for and none was loaded.
    virtual void NoRewardedLoaded() = 0;
    // The rewarded ad on screen earned its reward: asked as a sequence ad or as a single-purpose ad.
    virtual void SequenceRewardEarned() = 0;
    virtual void UniqueRewardEarned() = 0;
    // The rewarded ad on screen was closed before it earned its reward.
    virtual void RewardedClosedEarly() = 0;
    // A load failed: ask again later.
    virtual void RetryAfterDelay(DelayFor what) = 0;
};

// What the game needs of any advertising service.
class AbstractAdPlatform {
public:
    virtual ~AbstractAdPlatform() = default;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewarded() = 0;
    virtual void ShowRewardedAD(int AdNumber) = 0;
    virtual void ShowRewardType() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void RequestBanner() = 0;
    virtual void RequestRewarded() = 0;
    virtual void InitializeADS() = 0;
    virtual void HideBanner() = 0;
    virtual void LoadOpenAd() = 0;
    virtual void ShowOpenAdIfAvailable() = 0;
};

}  // namespace services
