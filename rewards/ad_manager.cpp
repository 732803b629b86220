/*
 * Keeps one ad platform for the whole game and turns what it reports into credited rewards and
 * events for the screens. Awake builds the platform; until then the static show and request calls
 * have nothing to talk to and show no ad. A show call for a rewarded ad first stores its purpose
 * in static state, then asks the platform for it. When the platform reports a watched ad, the
 * reward methods read that state back, credit what is settled here, and raise the matching event
 * from a short routine.
 */
#include "rewards/ad_manager.h"

#include <algorithm>

#include "app/app_language.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/house_ad_destination.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/random.h"
#include "platform/config/paths.h"

namespace quabon {

namespace {
// Range leaves out its upper bound, hence the added one: Uniform(1, 6) can give 6.
int Uniform(int min, int max_inclusive) { return engine::Random::Range(min, max_inclusive + 1); }

services::AdUnitIds UnitIds() {
    services::AdUnitIds ids;
    if (auto* platform = GamePlatform::GetOrNull()) {
        auto& s = platform->settings();
        // Filled by position, so the order must stay app, banner, interstitial, rewarded, open ad.
        ids = {s.string(platform::setting::ads_app_id), s.string(platform::setting::ads_banner_id),
               s.string(platform::setting::ads_interstitial_id), s.string(platform::setting::ads_rewarded_id),
               s.string(platform::setting::ads_open_ad_id)};
    }
    return ids;
}
}  // namespace

services::HouseAdNetwork ADManager::NetworkFromSettings() {
    services::HouseAdNetwork network;
    if (auto* platform = GamePlatform::GetOrNull()) {
        auto& s = platform->settings();
        network.latency_seconds = std::max(0.0, s.number(platform::setting::ads_load_latency_ms, 800) / 1000.0);
        network.failure_rate = std::clamp(s.number(platform::setting::ads_load_failure_rate, 0.1), 0.0, 1.0);
        network.watch_seconds = std::max(0.0, s.number(platform::setting::ads_watch_seconds, 5));
        // Negative seeds are raised to 0 before the cast, which would otherwise wrap -1 to
        // 4294967295.
        network.seed = static_cast<std::uint32_t>(std::max(0, s.integer(platform::setting::ads_seed, 0)));
        network.app_open = s.integer(platform::setting::ads_app_open, 1) != 0;
    }
    return network;
}

void ADManager::Awake() {
    if (Instance && Instance.get() != this) {
        // A later copy leaves the running platform alone: a fresh one would be unstarted for the
        // rest of the run, and an ad on screen, with its reward and purpose, would be lost.
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    auto catalogue = services::LoadHouseAdCatalogue(platform::assets_dir() / "ads" / "house_ads.json");
    // The network values are read once, here, so later changes to these settings do not reach a
    // running platform.
    auto house_ads = std::make_unique<services::HouseAdPlatform>(*this, UnitIds(), std::move(catalogue),
                                                                 Network ? *Network : NetworkFromSettings(), [] {
                                                                     auto* platform = GamePlatform::GetOrNull();
                                                                     return platform && platform->network().reachable();
                                                                 });
    // A tap on an ad opens the screen it speaks of.
    house_ads->opened = [](const services::HouseAd& ad) { OpenHouseAdDestination(ad.opens); };
    // The ads speak the app language, and follow its changes as the screens do.
    house_ads->localized = [](std::string_view key, std::string_view fill) {
        // The fill goes in before shaping, so that the whole sentence is shaped together. Only the
        // first {0} is replaced: "Play {0}" with the fill "Chess" gives "Play Chess".
        std::string text = StringExtensions::Localize(key);
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, fill);
        return DisplayShaping(text);
    };
    languageSubscription_ = SubscribeLanguageChanged(languageSubscription_, [] {
        if (auto* ads = HouseAds()) ads->Retext();
    });
    CurrentAdPlatform = std::move(house_ads);
    Type = ADType::None;
}

void ADManager::OnDestroy() {
    // A surplus copy destroyed by Awake also ends up here; the check keeps it from tearing down
    // the platform of the living instance.
    if (Instance.get() == this) {
        UnsubscribeLanguageChanged(languageSubscription_);
        CurrentAdPlatform.reset();
        Instance = nullptr;
    }
}

services::HouseAdPlatform* ADManager::HouseAds() {
    return dynamic_cast<services::HouseAdPlatform*>(CurrentAdPlatform.get());
}

void ADManager::InitAds() {
    if (CurrentAdPlatform) CurrentAdPlatform->InitializeADS();
}

void ADManager::RequestADS() {
    if (!CurrentAdPlatform) return;
    CurrentAdPlatform->RequestBanner();
    CurrentAdPlatform->RequestInterstitial();
}

void ADManager::HideBanner() {
    if (CurrentAdPlatform) CurrentAdPlatform->HideBanner();
}

void ADManager::ShowSequenceAD(int number) {
    // The reward report carries no arguments, so the purpose and index must be stored before the
    // platform is asked.
    Type = ADType::Normal;
    rewardVedioIndex = number;
    if (CurrentAdPlatform) CurrentAdPlatform->ShowRewardedAD(number);
}

void ADManager::ShowADForCard() {
    Type = ADType::Online;
    if (CurrentAdPlatform) CurrentAdPlatform->ShowRewardType();
}

void ADManager::ShowADForSpin() {
    Type = ADType::Spin;
    if (CurrentAdPlatform) CurrentAdPlatform->ShowRewardType();
}

void ADManager::ShowADForAbility() {
    Type = ADType::Ability;
    if (CurrentAdPlatform) CurrentAdPlatform->ShowRewardType();
}

void ADManager::ShowADForCoin() {
    Type = ADType::Coin;
    if (CurrentAdPlatform) CurrentAdPlatform->ShowRewardType();
}

void ADManager::ShowInterstitial() {
    if (CurrentAdPlatform) CurrentAdPlatform->ShowInterstitial();
}

void ADManager::AdIsUnAvailable() {
    if (OnUnAvailableRewarded.HasHandlers()) OnUnAvailableRewarded.Raise();
}

std::string ADManager::PickRewardForPlayer(int number) {
    int kind = Uniform(1, 6);
    int amount = 0;
    auto gm = GameManagerScript::Instance;
    if (!gm) return std::to_string(kind) + ",0";
    // Below level 10 the rolled kind is dropped and the player gets 5 to 24 coins, whatever the
    // ad's number.
    if (gm->Current_Level < 10) {
        kind = 1;
        amount = Uniform(5, 24);
        gm->coinsCount += amount;
        return "1," + std::to_string(amount);
    }
    // Numbers below 1 count as 1. Ads 1 and 2 use the lower ranges, 3 and 4 the higher: ad 3 with
    // kind 1 adds 10 to 25 coins, so a roll of 18 returns "1,18".
    const int n = number < 1 ? 1 : number;
    if (n <= 4) {
        const bool high = n >= 3;
        switch (kind) {
        case 1: amount = high ? Uniform(10, 25) : Uniform(5, 15); break;
        case 2:
        case 3:
        case 4: amount = high ? Uniform(2, 3) : Uniform(1, 2); break;
        case 5: amount = high ? Uniform(2, 3) : 1; break;
        default: amount = high ? 2 : 1; break;
        }
        switch (kind) {
        case 1: gm->coinsCount += amount; break;
        case 2: gm->hintsCount += amount; break;
        case 3: gm->pointerCount += amount; break;
        case 4: gm->rocketsCount += amount; break;
        case 5: gm->beesCount += amount; break;
        default:
            gm->spinerCount += amount;
            gm->SetSpin();
            break;
        }
    }
    return std::to_string(kind) + "," + std::to_string(amount);
}

// The argument is evaluated first, so the counts are already credited when the screens hear of the
// reward 0.1 seconds later.
void ADManager::GetSequenceRewardForPlayer() { StartRoutine(CallReward(PickRewardForPlayer(rewardVedioIndex))); }

void ADManager::GetUniqueRewardForPlayer() {
    std::string reward;
    auto gm = GameManagerScript::Instance;
    // Coin and ability ads change no count here and only lead to their events. The default covers
    // spin ads, and also a purpose of Normal or None.
    switch (Type) {
    case ADType::Coin: reward = "coin"; break;
    case ADType::Ability: reward = "ability"; break;
    case ADType::Online:
        // The conditional picks the counter itself, so the increment lands on it; any level type
        // but "blue" adds to the purple one.
        if (gm) (gm->onlineLevelType == "blue" ? gm->blueToken : gm->purpleToken) += 1;
        reward = "7,1";
        break;
    default:
        if (gm) {
            gm->spinerCount += 1;
            gm->SetSpin();
        }
        reward = "6,1";
        break;
    }
    StartRoutine(CallReward(std::move(reward)));
}

// The reward is taken by value because the routine outlives the call that started it, and a
// reference could dangle across the wait. The words "ability" and "coin" lead to events without
// data; anything else goes out as a reward code.
engine::Routine ADManager::CallReward(std::string reward) {
    co_await engine::WaitForSeconds{0.1f};
    if (reward == "ability")
        AbilityIsReady();
    else if (reward == "coin")
        CoinsAreReady();
    else
        RewardIsReady(reward);
}

void ADManager::AbilityIsReady() {
    if (OnAbilityIsReady.HasHandlers()) OnAbilityIsReady.Raise();
}

void ADManager::CoinsAreReady() {
    if (OnCoinIsReady.HasHandlers()) OnCoinIsReady.Raise();
}

void ADManager::RewardIsReady(const std::string& rwd) {
    if (OnRewardIsReady.HasHandlers()) OnRewardIsReady.Raise(rwd);
}

engine::Routine ADManager::CancelReward() {
    co_await engine::WaitForSeconds{0.1f};
    if (OnCloseRewardedAD.HasHandlers()) OnCloseRewardedAD.Raise();
}

void ADManager::ADIsClosed() { StartRoutine(CancelReward()); }

engine::Routine ADManager::CallAfterADelay(DelayFor Delay) {
    co_await engine::WaitForSecondsRealtime{5};
    // The platform may have been dropped during the wait, by OnDestroy for example.
    if (!CurrentAdPlatform) co_return;
    switch (Delay) {
    case DelayFor::Banner: CurrentAdPlatform->RequestBanner(); break;
    case DelayFor::Interstitial: CurrentAdPlatform->RequestInterstitial(); break;
    case DelayFor::Rewarded: CurrentAdPlatform->RequestRewarded(); break;
    }
}

void ADManager::AddDelay(DelayFor Delay) { StartRoutine(CallAfterADelay(Delay)); }

}  // namespace quabon
