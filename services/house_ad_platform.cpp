/*
 * Plays the part of an ad service with cards from a catalogue: loads take time, may fail, and end
 * in a card on a canvas of their own. A request only marks its slot as Loading; the view's Update
 * calls Tick, which finishes the loads that are due, counts the watch time and pays the reward.
 * Taps on the view come back through the Handle methods, which use the on-screen state to ignore
 * repeats. Since nothing advances without the view, both InitializeADS and StartLoad make sure it
 * exists. The listener hears of rewards, early closes and failed loads.
 */
#include "services/house_ad_platform.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/json/json_record.h"

namespace services {

namespace {
constexpr int kAdSortingOrder = 30000;

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;

// With min equal to max, size is the part's own size. Where they differ the part stretches with
// its parent and size is added to that, which is why the banner strip can have a width of 0.
Ref<GameObject> Part(const std::string& name, Transform* parent, Vector2 min, Vector2 max, Vector2 at, Vector2 size) {
    auto go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetAnchorMin(min);
    go->transform()->SetAnchorMax(max);
    go->transform()->SetAnchoredPosition(at);
    go->transform()->SetSizeDelta(size);
    return go;
}

// By default a picture lets touches through, so that one lying on a button does not take the
// button's taps.
Ref<ui::Image> Picture(GameObject& go, const std::string& sprite, Color color = Color::white(), bool touches = false) {
    auto image = go.AddComponent<ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(touches);
    return image;
}

// Placed from the parent's centre, and transparent to touches like the pictures.
Ref<ui::Text> Words(Transform* parent, const std::string& name, Vector2 at, Vector2 size, float font_size) {
    auto go = Part(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    auto t = go->AddComponent<ui::Text>();
    t->SetFontSize(font_size);
    t->SetColor(Color::white());
    t->SetFontStyle(ui::FontStyle::Bold);
    t->SetAlignment(ui::TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}

// The banner is confined to these two scenes; the strings must match the scenes' names exactly.
bool PlaySceneActive() {
    const std::string name = engine::SceneManager::GetActiveScene().name();  // the scene is a temporary
    return name == "InGame" || name == "Online";
}
}  // namespace

// The ads' canvas: kept across scene loads, above every screen of the game.
class HouseAdView : public engine::Behaviour {
public:
    HouseAdPlatform* platform = nullptr;
    Ref<GameObject> bannerStrip, rewarded, openAd;
    Ref<ui::Image> bannerPicture, rewardedPicture, openPicture;
    Ref<ui::Text> bannerText, bannerTag, rewardedText, rewardedCountdown, rewardedTag, openText;
    Ref<ui::Button> rewardedClose, openClose;

    void Update() override {
        // The same clock as the one the due times are set from; another would finish loads too
        // early or too late.
        if (platform) platform->Tick(engine::Time::realtimeSinceStartupAsDouble());
    }

    void Build() {
        Transform* root = transform();
        // Banner: a strip along the bottom edge.
        bannerStrip = Part("Banner", root, {0, 0}, {1, 0}, {0, kBannerHeight / 2}, {0, kBannerHeight});
        // The strip is the button, so its own image has to take the touches that the picture and
        // the words let through.
        Picture(*bannerStrip, "Panel", Color::FromBytes(20, 24, 70), true);
        bannerStrip->AddComponent<ui::Button>()->onClick().AddListener([this] {
            if (platform) platform->HandleBannerTapped();
        });
        auto icon = Part("Picture", bannerStrip->transform(), {0, 0.5f}, {0, 0.5f}, {kBannerHeight * 0.6f, 0},
                         {kBannerHeight * 0.9f, kBannerHeight * 0.9f});
        bannerPicture = Picture(*icon, "Coin");
        bannerText = Words(bannerStrip->transform(), "Text", {60, 0}, {1500, kBannerHeight}, 48);
        bannerTag = Words(bannerStrip->transform(), "Tag", {880, kBannerHeight * 0.3f}, {120, 40}, 26);
        // Stays hidden until UpdateBanner finds that it may show.
        bannerStrip->SetActive(false);

        rewarded = FullScreen("RewardedAd", rewardedPicture, rewardedText, rewardedClose);
        // The card reaches from 200 - 950 = -750 up to 1150, so the countdown, whose top is at
        // -840, and the tag at 1500 both stay clear of it.
        rewardedCountdown = Words(rewarded->transform(), "Countdown", {0, -900}, {1600, 120}, 64);
        rewardedTag = Words(rewarded->transform(), "Tag", {-780, 1500}, {240, 90}, 50);
        rewardedClose->onClick().AddListener([this] {
            if (platform) platform->HandleRewardedClosed();
        });
        openAd = FullScreen("AppOpenAd", openPicture, openText, openClose);
        openClose->onClick().AddListener([this] {
            if (platform) platform->HandleOpenAdDismissed();
        });
        // Looks the card up by the name FullScreen gives it, so the two strings must change
        // together.
        auto card = openAd->transform()->Find("Card");
        // FullScreen makes the card without touches. They are turned on for this screen only,
        // since the rewarded card is not a button.
        card->GetComponent<ui::Image>()->SetRaycastTarget(true);
        card->gameObject()->AddComponent<ui::Button>()->onClick().AddListener([this] {
            if (platform) platform->HandleOpenAdTapped();
        });
    }

private:
    // Builds the layout the two full-screen ads share and hands back, through the references, the
    // parts that change or react. The screen starts hidden.
    Ref<GameObject> FullScreen(const std::string& name, Ref<ui::Image>& picture, Ref<ui::Text>& text,
                               Ref<ui::Button>& close) {
        auto screen = Part(name, transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Picture(*screen, "Background", Color::white(), true);  // opaque, and takes every touch below
        auto card = Part("Card", screen->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {1500, 1900});
        Picture(*card, "Popup");
        auto art = Part("Picture", card->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 250}, {1000, 1000});
        picture = Picture(*art, "Coin");
        text = Words(card->transform(), "Text", {0, -550}, {1400, 300}, 80);
        // Hangs from the top right corner: with its centre 150 units in and a half size of 90, it
        // leaves a margin of 60 to both edges.
        auto x = Part(name + "Close", screen->transform(), {1, 1}, {1, 1}, {-150, -150}, {180, 180});
        Picture(*x, "Close", Color::white(), true);
        close = x->AddComponent<ui::Button>();
        screen->SetActive(false);
        return screen;
    }
};

// Must hold at least one card, because it is the fallback when a catalogue is empty and StartLoad
// needs a card to draw.
std::vector<HouseAd> BuiltInHouseAds() {
    return {{"Jupiter", "1,035 levels on eight planets: play the career!", "career", "HouseAdCareer"},
            {"Coin", "Win coins in the daily challenge", "daily", "HouseAdDaily"}};
}

std::vector<HouseAd> LoadHouseAdCatalogue(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        engine::Log::warning("ads: no house-ad catalogue at " + file.string() + "; the built-in cards serve");
        return BuiltInHouseAds();
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = platform::json::parse(text.str());
    std::vector<HouseAd> ads;
    // Text that does not parse, or has no "ads" array, leaves the list empty and is dealt with by
    // the fallback below.
    if (parsed && parsed->is_object() && parsed->contains("ads") && (*parsed)["ads"].is_array()) {
        for (const auto& entry : (*parsed)["ads"]) {
            // The picture is the one field a card must have; an entry without it is skipped and
            // the rest still count.
            if (!entry.is_object() || !entry.contains("sprite") || !entry["sprite"].is_string()) continue;
            HouseAd ad{entry["sprite"].get<std::string>(), "", "", ""};
            // A field that is missing or not a string stays empty: an entry with sprite "Coin" and
            // text 5 becomes a Coin card without words.
            if (entry.contains("text") && entry["text"].is_string()) ad.text = entry["text"].get<std::string>();
            if (entry.contains("opens") && entry["opens"].is_string()) ad.opens = entry["opens"].get<std::string>();
            if (entry.contains("key") && entry["key"].is_string()) ad.key = entry["key"].get<std::string>();
            ads.push_back(std::move(ad));
        }
    }
    if (ads.empty()) {
        engine::Log::warning("ads: the house-ad catalogue " + file.string() + " holds no card; the built-in cards serve");
        return BuiltInHouseAds();
    }
    return ads;
}

// Makes no canvas yet; View does so on first need. The listener is kept by reference and must
// outlive the platform.
HouseAdPlatform::HouseAdPlatform(AdPlatformListener& listener, AdUnitIds unit_ids, std::vector<HouseAd> catalogue,
                                 HouseAdNetwork network, std::function<bool()> online)
    : ids(std::move(unit_ids)), listener_(listener), online_(std::move(online)), catalogue_(std::move(catalogue)) {
    // An empty catalogue would give StartLoad the range 0 to -1 to draw from.
    if (catalogue_.empty()) catalogue_ = BuiltInHouseAds();
    SetNetwork(network);
}

HouseAdPlatform::~HouseAdPlatform() {
    if (view_) {
        // The view holds a raw pointer back, so it is cleared first; an Update or a tap that still
        // arrives then does nothing.
        view_->platform = nullptr;
        engine::Destroy(view_->gameObject());
    }
}

// Also restarts the random sequence: the same non-zero seed and the same order of loads give the
// same failures and cards. Loads under way keep the due time and outcome they were given, while a
// new watch_seconds applies from the next Tick.
void HouseAdPlatform::SetNetwork(const HouseAdNetwork& network) {
    network_ = network;
    random_.seed(network.seed ? network.seed : std::random_device{}());
}

// Builds the canvas on the first call and returns the same one afterwards. Methods that must not
// create it test view_ instead.
HouseAdView& HouseAdPlatform::View() {
    if (!view_) {
        auto go = GameObject::Create("HouseAds");
        go->transform()->SetSizeDelta({ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight});
        go->transform()->SetPivot({0, 0});
        go->AddComponent<ui::Canvas>()->SetSortingOrder(kAdSortingOrder);
        view_ = go->AddComponent<HouseAdView>();
        view_->platform = this;
        view_->Build();
        // Without this a scene change would take the canvas away, and with it the Update that
        // drives Tick.
        engine::DontDestroyOnLoad(go.get());
        // The "Ad" tags get their words only in Retext, so a new view needs it once. It has to
        // follow the assignment of view_, or it would return at once.
        Retext();
    }
    return *view_;
}

// A set localized hook does the whole job, including the filling. Otherwise the first "{0}" of the
// English text is replaced: "Reward in {0} s" with "5" gives "Reward in 5 s", and a text without
// the mark stays as it is.
std::string HouseAdPlatform::Said(std::string_view key, std::string_view english, std::string_view fill) const {
    if (localized) return localized(key, fill);
    std::string text(english);
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, fill);
    return text;
}

std::string HouseAdPlatform::Said(int ad) const {
    // A slot that has never loaded holds -1, which gives empty words.
    if (ad < 0 || ad >= static_cast<int>(catalogue_.size())) return "";
    const HouseAd& card = catalogue_[static_cast<std::size_t>(ad)];
    return card.key.empty() ? card.text : Said(card.key, card.text);
}

void HouseAdPlatform::WriteCountdown(bool earned) {
    if (!view_) return;
    if (earned) {
        view_->rewardedCountdown->SetText(Said("HouseAdRewardEarned", "Reward earned! Close the ad to collect it"));
        return;
    }
    // Rounded up so that 0 appears only when the time is over: 4.2 of 5 seconds watched leaves 0.8
    // and shows 1. The lower bound covers the last frame, which may overshoot the end.
    const int left = static_cast<int>(std::ceil(std::max(0.0, network_.watch_seconds - watched_)));
    view_->rewardedCountdown->SetText(Said("HouseAdRewardIn", "Reward in {0} s", std::to_string(left)));
}

// Rewrites only what is in use; a card that is not up gets its words when it loads or is shown.
void HouseAdPlatform::Retext() {
    if (!view_) return;
    view_->bannerTag->SetText(Said("HouseAdTag", "Ad"));
    view_->rewardedTag->SetText(Said("HouseAdTag", "Ad"));
    if (banner.state == LoadState::Loaded) view_->bannerText->SetText(Said(banner.ad));
    if (isShowingAd) view_->openText->SetText(Said(appOpenAd.ad));
    if (rewardedOnScreen_) {
        // Uses the card on screen and not the slot's, which may already belong to the next load.
        view_->rewardedText->SetText(Said(rewardedShown_));
        WriteCountdown(GetReward);
    }
}

void HouseAdPlatform::InitializeADS() {
    engine::Log::info("First init ads");
    engine::Log::info("Initialize ADS");
    // Needed before the wait begins, because only Tick, driven by the view, notices that initDue_
    // has passed.
    View();
    // The service reports its start in a later frame, on the main thread.
    initialising_ = true;
    initDue_ = engine::Time::realtimeSinceStartupAsDouble() + network_.latency_seconds;
}

// Draws the outcome and the card at once and leaves them in the slot; OnLoaded acts on them when
// the time is due. Called on a slot that is already loading, it starts the wait again.
void HouseAdPlatform::StartLoad(Slot& slot) {
    View();
    slot.state = LoadState::Loading;
    slot.due = engine::Time::realtimeSinceStartupAsDouble() + network_.latency_seconds;
    // The draw lies from 0 up to but not including 1, so a rate of 0 never fails and a rate of 1
    // always does. At 0.1, a draw of 0.07 fails and 0.5 loads.
    slot.fails = std::uniform_real_distribution<double>(0, 1)(random_) < network_.failure_rate;
    // Both ends are included: two cards give 0 or 1.
    slot.ad = std::uniform_int_distribution<int>(0, static_cast<int>(catalogue_.size()) - 1)(random_);
    slot.request = ++requests_;
}

void HouseAdPlatform::RequestBanner() {
    engine::Log::info("request banner");
    // Hidden before the slot is reset, so the old card does not stay up without a loaded slot
    // behind it.
    if (view_) view_->bannerStrip->SetActive(false);
    banner = {};
    // Stays set if the load fails, and is taken back by HideBanner.
    bannerWanted = true;
    StartLoad(banner);
}

// Keeps the slot as it is: a load under way still finishes, but its card is not shown.
void HouseAdPlatform::HideBanner() {
    bannerWanted = false;
    UpdateBanner();
}

bool HouseAdPlatform::BannerShown() const { return view_ && view_->bannerStrip && view_->bannerStrip->activeSelf(); }

void HouseAdPlatform::UpdateBanner() {
    if (!view_) return;
    // Depends on the active scene, so the answer can change without a new load.
    const bool show = bannerWanted && banner.state == LoadState::Loaded && PlaySceneActive();
    view_->bannerStrip->SetActive(show);
}

void HouseAdPlatform::RequestRewarded() { StartLoad(rewardedAD); }

void HouseAdPlatform::RequestInterstitial() {}

void HouseAdPlatform::ShowInterstitial() {}

// The slot must be Loaded, which both callers check; the card's index is used here without a test.
void HouseAdPlatform::ShowHeldRewarded() {
    auto& view = View();
    // Copied because the slot can be loaded anew while this ad is still up.
    rewardedShown_ = rewardedAD.ad;
    view.rewardedPicture->SetSprite(catalogue_[static_cast<size_t>(rewardedShown_)].sprite);
    view.rewardedText->SetText(Said(rewardedShown_));
    view.rewarded->SetActive(true);
    rewardedAD.state = LoadState::None;  // shown: the next show needs a new load
    rewardedOnScreen_ = true;
    // Each ad is watched from zero, whatever the one before it had reached.
    watched_ = 0;
    WriteCountdown(false);
}

void HouseAdPlatform::ShowRewarded() {
    if (rewardedAD.state == LoadState::Loaded) {
        ShowHeldRewarded();
        return;
    }
    RequestRewarded();
    listener_.NoRewardedLoaded();
}

// Shows the held ad, or reports that there is none. A load started here does not show its ad when
// it completes, so the caller has to ask again.
void HouseAdPlatform::ShowForPurpose(bool in_game_reward) {
    GetReward = false;
    // An ad already on screen is not replaced by the next one.
    if (rewardedAD.state == LoadState::Loaded && !rewardedOnScreen_) {
        // Set only when an ad really goes up, so a request that is turned down does not change
        // where the running ad's reward goes.
        isInGameReward = in_game_reward;
        ShowHeldRewarded();
        return;
    }
    // A load under way is let finish rather than started again.
    if (rewardedAD.state != LoadState::Loading) RequestRewarded();
    listener_.NoRewardedLoaded();
}

// The number is ignored. This path pays through SequenceRewardEarned, ShowRewardType through
// UniqueRewardEarned.
void HouseAdPlatform::ShowRewardedAD(int) { ShowForPurpose(true); }

void HouseAdPlatform::ShowRewardType() { ShowForPurpose(false); }

void HouseAdPlatform::HandleUserEarnedReward() {
    // One reward per watched ad: a repeated report or one without an ad on screen pays nothing.
    if (GetReward || !rewardedOnScreen_) return;
    // Set before the listener is called, so that a report made from inside its handler is dropped
    // by the test above.
    GetReward = true;
    if (isInGameReward)
        listener_.SequenceRewardEarned();
    else
        listener_.UniqueRewardEarned();
}

void HouseAdPlatform::HandleRewardedClosed() {
    if (!rewardedOnScreen_) return;  // a second close of the same ad
    // Cleared before the listener hears of it, so a close from its handler ends at the test above.
    rewardedOnScreen_ = false;
    if (view_) view_->rewarded->SetActive(false);
    // With 5 seconds to watch, a close after 3 comes here without a reward; after the full time
    // the listener has been told already.
    if (!GetReward) listener_.RewardedClosedEarly();
    // Fetches the next ad now, so that it can be ready when it is asked for.
    RequestRewarded();
}

void HouseAdPlatform::LoadOpenAd() {
    if (network_.app_open) StartLoad(appOpenAd);
}

void HouseAdPlatform::ShowOpenAdIfAvailable() {
    // The slot stays Loaded while its ad is up, so isShowingAd is what stops a second showing.
    if (!IsAdAvailable() || isShowingAd) return;
    isShownOnce = true;
    auto& view = View();
    const HouseAd& ad = catalogue_[static_cast<size_t>(appOpenAd.ad)];
    view.openPicture->SetSprite(ad.sprite);
    view.openText->SetText(Said(appOpenAd.ad));
    view.openAd->SetActive(true);
    engine::Log::info("HandleAdDidPresentFullScreenContent");
    isShowingAd = true;
    engine::Log::info("HandleAdDidRecordImpression");
}

void HouseAdPlatform::HandleOpenAdDismissed() {
    if (!isShowingAd) return;
    // Puts the slot back to None, so the same ad cannot be shown again without a new load.
    appOpenAd = {};
    isShowingAd = false;
    if (view_) view_->openAd->SetActive(false);
    engine::Log::info("HandleAdDidDismissFullScreenContent");
    // Showing the ad has set isShownOnce, so another load starts only if that public flag has been
    // cleared since.
    if (!isShownOnce) LoadOpenAd();
}

void HouseAdPlatform::HandleBannerTapped() {
    // Asks for a strip that is really up and a card that exists before anything is opened.
    if (!BannerShown() || banner.ad < 0 || banner.ad >= static_cast<int>(catalogue_.size())) return;
    if (opened) opened(catalogue_[static_cast<size_t>(banner.ad)]);
}

void HouseAdPlatform::HandleOpenAdTapped() {
    if (!isShowingAd || appOpenAd.ad < 0 || appOpenAd.ad >= static_cast<int>(catalogue_.size())) return;
    // Taken before the dismissal, which sets the slot's index back to -1.
    const HouseAd ad = catalogue_[static_cast<size_t>(appOpenAd.ad)];
    // The ad goes first, so that whatever the tap opens is not left under its canvas.
    HandleOpenAdDismissed();
    if (opened) opened(ad);
}

// With neither flag set the slot is the rewarded one.
void HouseAdPlatform::OnLoaded(Slot& slot, bool banner_slot, bool open_slot) {
    // The connection is asked about when the load ends, so one that began online still fails if
    // the device has gone offline. Without an online_ function the device counts as connected.
    if (slot.fails || (online_ && !online_())) {
        slot.state = LoadState::Failed;
        if (banner_slot) {
            engine::Log::warning("failed to load banner no fill from the house-ad network");
            // The platform does not load again by itself here; the new request is left to the
            // listener.
            listener_.RetryAfterDelay(DelayFor::Banner);
        } else if (!open_slot) {
            engine::Log::warning("Failed to load rewarded ad for: no fill from the house-ad network");
            listener_.RetryAfterDelay(DelayFor::Rewarded);
        }
        // A failed app-open load is not retried.
        return;
    }
    slot.state = LoadState::Loaded;
    if (banner_slot) {
        engine::Log::info("Show banner");
        View().bannerPicture->SetSprite(catalogue_[static_cast<size_t>(slot.ad)].sprite);
        View().bannerText->SetText(Said(slot.ad));
        UpdateBanner();
    } else if (open_slot) {
        // The app-open ad goes up as soon as it has loaded. A rewarded ad is only held until it is
        // asked for.
        ShowOpenAdIfAvailable();
    }
}

// The steps run in a fixed order: start-up, loads, banner, watch time. With a latency of 0.8, a
// start asked for at 10.0 completes in the first frame from 10.8, and the loads it begins are due
// 0.8 later, at about 11.6.
void HouseAdPlatform::Tick(double now) {
    if (initialising_ && now >= initDue_) {
        initialising_ = false;
        initialised_ = true;
        LoadOpenAd();
        RequestRewarded();
    }
    // OnLoaded moves the slot out of Loading, so each load is finished once.
    if (banner.state == LoadState::Loading && now >= banner.due) OnLoaded(banner, true, false);
    if (rewardedAD.state == LoadState::Loading && now >= rewardedAD.due) OnLoaded(rewardedAD, false, false);
    if (appOpenAd.state == LoadState::Loading && now >= appOpenAd.due) OnLoaded(appOpenAd, false, true);
    // Asked every frame so that the strip follows scene changes, which nothing else reports here.
    if (bannerWanted) UpdateBanner();
    // Counting stops with the reward, and the line that says so is left standing.
    if (rewardedOnScreen_ && !GetReward) {
        // Unscaled time, so the ad runs on when the game slows or stops its own clock.
        watched_ += engine::Time::unscaledDeltaTime();
        if (watched_ >= network_.watch_seconds) HandleUserEarnedReward();
        // Comes after the reward, so the frame that earns it already writes the earned line.
        WriteCountdown(GetReward);
    }
}

}  // namespace services
