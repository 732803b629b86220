#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/screen.h"
#include "services/ad_platform.h"

namespace ui {
class Text;
}

namespace services {

// The banner's height at the bottom of the screen, in canvas units: a phone's banner is 50 units of
// a 320-unit wide screen; 0.8 of it, on the reference width.
inline constexpr float kBannerHeight = 0.8f * 50.0f * ui::Screen::kReferenceWidth / 320.0f;

// One of the game's own promotional cards: a picture, a line of text (in English, and by its key in
// the localisation tables) and what a tap on it opens (a name the game reads: "career", "daily", ...).
struct HouseAd {
    std::string sprite;
    std::string text;
    std::string opens;
    std::string key;  // empty: the English text in every language
};

// The catalogue of data/ads/house_ads.json; a missing or broken file gives the built-in cards.
std::vector<HouseAd> LoadHouseAdCatalogue(const std::filesystem::path& file);
std::vector<HouseAd> BuiltInHouseAds();

// How the house-ad network behaves, as a real one does: each load takes `latency_seconds` of real
// time and fails with probability `failure_rate`. Tests switch these.
struct HouseAdNetwork {
    double latency_seconds = 0.8;
    double failure_rate = 0.1;
    // Seconds a rewarded ad plays before it earns its reward.
    double watch_seconds = 5.0;
    std::uint32_t seed = 0;  // 0: a fresh seed each run
    bool app_open = true;    // the app-open ad is loaded at start
};

// Unit identifiers of the game with the advertising service, from the settings.
struct AdUnitIds {
    std::string app, banner, interstitial, rewarded, open_ad;
};

class HouseAdView;

// An ad platform that serves house ads, drawn in the game's window on a top canvas: a banner strip
// at the bottom of the play screens, a full-screen rewarded ad that can be closed early (no reward)
// or watched to the end (reward), and an app-open ad. Interstitials are never requested.
class HouseAdPlatform : public AbstractAdPlatform {
public:
    enum class LoadState { None, Loading, Loaded, Failed };
    struct Slot {
        LoadState state = LoadState::None;
        double due = 0;  // real time the load completes
        bool fails = false;
        int ad = -1;     // index in the catalogue
        std::uint64_t request = 0;
    };

    // `online` tells whether the device reaches the internet: without it every load fails.
    HouseAdPlatform(AdPlatformListener& listener, AdUnitIds ids, std::vector<HouseAd> catalogue,
                    HouseAdNetwork network, std::function<bool()> online = {});
    ~HouseAdPlatform() override;

    void ShowInterstitial() override;
    void ShowRewarded() override;
    void ShowRewardedAD(int AdNumber) override;
    void ShowRewardType() override;
    void RequestInterstitial() override;
    void RequestBanner() override;
    void RequestRewarded() override;
    void InitializeADS() override;
    void HideBanner() override;
    void LoadOpenAd() override;
    void ShowOpenAdIfAvailable() override;

    bool IsAdAvailable() const { return appOpenAd.state == LoadState::Loaded; }

    // What the ad on screen reports, as a service's callbacks would (public so tests can repeat them).
    void HandleUserEarnedReward();
    void HandleRewardedClosed();
    void HandleOpenAdDismissed();
    // A tap on the banner, or on the app-open ad's card (which closes it), hands its ad to `opened`.
    // The rewarded ad's card takes no tap: it would cut short the reward being watched for.
    void HandleBannerTapped();
    void HandleOpenAdTapped();
    std::function<void(const HouseAd&)> opened;

    // The words the ads show in the player's language: the display form of the table's text for
    // `key`, its "{0}" filled with `fill`. Unset, the English texts stand.
    std::function<std::string(std::string_view key, std::string_view fill)> localized;
    // Writes what the ads on screen say again, after a change of language.
    void Retext();

    // Driven once a frame by the view: completes loads that are due and counts the watch time.
    void Tick(double now);

    bool BannerShown() const;
    bool RewardedOnScreen() const { return rewardedOnScreen_; }
    bool OpenAdOnScreen() const { return isShowingAd; }
    double WatchedSeconds() const { return watched_; }
    const HouseAdNetwork& network() const { return network_; }
    void SetNetwork(const HouseAdNetwork& network);
    const std::vector<HouseAd>& catalogue() const { return catalogue_; }

    // Named as the service's fields.
    AdUnitIds ids;
    Slot banner;
    Slot rewardedAD;
    Slot appOpenAd;
    bool isInGameReward = false;
    bool GetReward = false;
    bool isShowingAd = false;
    bool isShownOnce = false;
    bool bannerWanted = false;  // shown once loaded, when a play scene is active

private:
    void StartLoad(Slot& slot);
    void ShowHeldRewarded();
    void ShowForPurpose(bool in_game_reward);
    void OnLoaded(Slot& slot, bool banner_slot, bool open_slot);
    HouseAdView& View();
    void UpdateBanner();
    std::string Said(std::string_view key, std::string_view english, std::string_view fill = {}) const;
    std::string Said(int ad) const;
    void WriteCountdown(bool earned);

    AdPlatformListener& listener_;
    std::function<bool()> online_;
    std::vector<HouseAd> catalogue_;
    HouseAdNetwork network_;
    std::mt19937 random_;
    std::uint64_t requests_ = 0;
    bool initialising_ = false;
    bool initialised_ = false;
    double initDue_ = 0;
    bool rewardedOnScreen_ = false;
    double watched_ = 0;
    int rewardedShown_ = -1;  // the catalogue's card on the rewarded ad's screen
    engine::Ref<HouseAdView> view_;
};

}  // namespace services
