/*
 * Decides when the player is asked to rate the game, and runs the two popups that ask. Both rate
 * buttons take the same path: open the store listing and, only if that succeeds, store the rated
 * flag that RatePromptComesAt checks. The popups open and close through tween sequences, and an
 * object is switched off only once its closing sequence completes. The adaptive prompt also swaps
 * places with a result popup and loops a star animation, which must be stopped when the prompt is
 * disabled or destroyed.
 */
#include "engine/core.h"
#include "social/rate_us.h"

#include "app/app_language.h"
#include "app/audio_manager_script.h"
#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "platform/device/network_status.h"

namespace quabon {

namespace {

constexpr float kPopupSeconds = 0.2f;
constexpr std::string_view kRatedKey = "RateUsDone";

std::string StoreLink() {
    auto* services = GamePlatform::GetOrNull();
    return services ? services->settings().string(platform::setting::store_listing_url) : std::string();
}

// Replaces only the first "{0}", so "Rate {0}" with "Quabon!" gives "Rate Quabon!". A text without
// the mark comes back unchanged.
std::string Format(std::string text, const std::string& value) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

// With min_level 5 and frequency 3 the prompt comes at 5, 8 and 11, but not at 6, since 1 % 3 is
// 1. The test for a frequency of zero or less must stay ahead of the modulo, which would otherwise
// divide by zero.
bool RatePromptComesAt(int level, int min_level, int frequency) {
    if (PlayerHasRated() || level < min_level) return false;
    if (frequency <= 0) return level == min_level;
    return (level - min_level) % frequency == 0;
}

// The key's presence counts, not its value.
bool PlayerHasRated() { return LocalStorageManager::HasKey(kRatedKey); }

void MarkPlayerRated() {
    LocalStorageManager::SetInt(kRatedKey, 1);
    LocalStorageManager::Save();
}

// The reachability check comes before the click sound, so a tap while offline is silent. True
// means the request to open the address succeeded, not that the player left a rating.
bool OpenStoreListing() {
    if (!platform::NetworkStatus::shared().reachable()) return false;
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    auto* services = GamePlatform::GetOrNull();
    if (!services) return false;
    if (auto opened = services->device().open_url(StoreLink()); !opened) {
        engine::Log::warning("the store listing did not open: " + opened.error().message);
        return false;
    }
    return true;
}

// Each listener is removed before it is added, so a button that is already wired does not run its
// handler twice for one tap.
void RateUsScript::Start() {
    GameLink = StoreLink();
    if (RateUs) {
        RateUs->onClick().RemoveListener(this, &RateUsScript::RateUs_Onclick);
        RateUs->onClick().AddListener(this, &RateUsScript::RateUs_Onclick);
    }
    if (ExitBtn) {
        ExitBtn->onClick().RemoveListener(this, &RateUsScript::ExitBton_Onclick);
        ExitBtn->onClick().AddListener(this, &RateUsScript::ExitBton_Onclick);
    }
    Layer = gameObject()->GetComponent<ui::Image>();
}

void RateUsScript::Open() {
    gameObject()->SetActive(true);
    // Open can run before Start has found the layer, so it looks for the layer itself.
    if (!Layer) Layer = gameObject()->GetComponent<ui::Image>();
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (Popup) sequence.Append(engine::Tweens::Scale(Popup->transform(), 1, kPopupSeconds));
    if (Layer) sequence.Join(ui::UITweens::Fade(Layer.get(), 1, kPopupSeconds));
}

void RateUsScript::RateUs_Onclick() {
    if (OpenStoreListing()) MarkPlayerRated();
}

void RateUsScript::ExitBton_Onclick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    if (!Layer) Layer = gameObject()->GetComponent<ui::Image>();
    engine::Ref<engine::GameObject> self(gameObject());
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (Layer) sequence.Append(ui::UITweens::Fade(Layer.get(), 0, kPopupSeconds));
    if (Popup) sequence.Join(engine::Tweens::Scale(Popup->transform(), 0, kPopupSeconds));
    sequence.OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

// GameName must be set before FillTexts, which puts it into the upper message. The subscription
// passes in its own id, so a repeated call replaces the earlier listener.
void AdaptiveRateUS::Start() {
    GameLink = StoreLink();
    GameName = "Quabon!";
    if (RateUs) RateUs->onClick().AddListener(this, &AdaptiveRateUS::RateUs_Onclick);
    if (NotNow) NotNow->onClick().AddListener(this, &AdaptiveRateUS::NotNowBtn_Onclick);
    FillTexts();
    ResetStars();
    engine::Ref<AdaptiveRateUS> self(this);
    language_listener_ = SubscribeLanguageChanged(language_listener_, [self] {
        if (self) self->FillTexts();
    });
}

void AdaptiveRateUS::FillTexts() {
    SetLocalizedText(Title, "RateUS");
    SetLocalizedText(RateText, "RateUS");
    // The name goes in before shaping, so the whole sentence is shaped as one text. This text is
    // not bound to its key as the others are, which is why the language listener runs FillTexts
    // again.
    if (UpText) UpText->SetText(DisplayShaping(Format(StringExtensions::Localize("RateUpMsg"), GameName)));
    SetLocalizedText(BottomText, "RateDownMsg");
    SetLocalizedText(NotNowText, "InvitationNo");
}

void AdaptiveRateUS::Show(engine::GameObject* popup) {
    GamePopup = engine::Ref<engine::GameObject>(popup);
    engine::Ref<AdaptiveRateUS> self(this);
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (popup) sequence.Append(engine::Tweens::Scale(popup->transform(), 0, kPopupSeconds));
    if (Popup) sequence.Append(engine::Tweens::Scale(Popup->transform(), 1, kPopupSeconds));
    sequence.AppendInterval(0.1f);
    sequence.OnComplete([self] {
        if (self) self->PlayStarsAnimation();
    });
}

void AdaptiveRateUS::RateUs_Onclick() {
    if (OpenStoreListing()) MarkPlayerRated();
}

void AdaptiveRateUS::NotNowBtn_Onclick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    engine::Ref<engine::GameObject> self(gameObject());
    auto sequence = engine::Tweens::Sequence().SetTarget(this);
    if (Popup) sequence.Append(engine::Tweens::Scale(Popup->transform(), 0, kPopupSeconds));
    if (GamePopup) sequence.Append(engine::Tweens::Scale(GamePopup->transform(), 1, kPopupSeconds));
    engine::Ref<AdaptiveRateUS> prompt(this);
    sequence.OnComplete([self, prompt] {
        if (prompt && prompt->OnClosed) {
            // The callback is moved out and cleared before it runs, so it runs once for each time
            // it is set, and one that sets a new OnClosed does not lose it.
            auto closed = std::move(prompt->OnClosed);
            prompt->OnClosed = nullptr;
            closed();
        }
        if (self) self->SetActive(false);
    });
}

void AdaptiveRateUS::ResetStars() {
    for (auto& star : Stars)
        if (star) star->SetFillAmount(0);
    ResetTheShiny();
}

void AdaptiveRateUS::ResetTheShiny() {
    for (auto& shine : OnEffects)
        if (shine) shine->transform()->SetLocalPosition({0, 0, 0});
}

// A shine passes once over its star: from its rest to the star's width.
void AdaptiveRateUS::AnimateShiny() {
    // These tweens are not part of starSeq, which goes on while the shines move.
    for (auto& shine : OnEffects)
        if (shine) engine::Tweens::LocalMoveX(shine->transform(), shine->transform()->parent() ? 300.0f : 0, 0.4f).SetTarget(this);
}

// With five stars the fills take 1.0 second one after another, and the joint growth ends at 1.2.
// The shines start there and pass during the 0.2 second wait and the 0.2 second shrink, up to 1.6.
// After 5 more seconds the loop starts again.
void AdaptiveRateUS::PlayStarsAnimation() {
    // A second call would otherwise leave two loops driving the same stars.
    StopStars();
    engine::Ref<AdaptiveRateUS> self(this);
    starSeq = engine::Tweens::Sequence().SetTarget(this);
    for (auto& star : Stars)
        if (star) starSeq.Append(ui::UITweens::FillAmount(star.get(), 1, 0.2f));
    starSeq.AppendInterval(0);
    bool first = true;
    for (auto& star : Stars) {
        if (!star) continue;
        auto grow = engine::Tweens::Scale(star->transform(), 1.1f, 0.2f);
        // The first star present opens a new step and the others join it, so they all grow
        // together. A flag is used instead of index 0 because that star may be missing.
        if (first) starSeq.Append(grow);
        else starSeq.Join(grow);
        first = false;
    }
    starSeq.AppendCallback([self] {
        if (self) self->AnimateShiny();
    });
    starSeq.AppendInterval(0.2f);
    first = true;
    for (auto& star : Stars) {
        if (!star) continue;
        auto shrink = engine::Tweens::Scale(star->transform(), 1, 0.2f);
        if (first) starSeq.Append(shrink);
        else starSeq.Join(shrink);
        first = false;
    }
    starSeq.AppendInterval(5);
    starSeq.OnComplete([self] {
        if (!self) return;
        // The stars must be emptied here, or the next round would fill stars that are already
        // full.
        self->ResetStars();
        self->PlayStarsAnimation();
    });
}

void AdaptiveRateUS::StopStars() {
    if (starSeq.IsActive()) starSeq.Kill();
}

// The loop restarts itself, so hiding the prompt has to end it.
void AdaptiveRateUS::OnDisable() { StopStars(); }
void AdaptiveRateUS::OnDestroy() {
    StopStars();
    UnsubscribeLanguageChanged(language_listener_);
}

}  // namespace quabon
