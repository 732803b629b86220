// The connection-retry popup of FirebaseScript: shown after a failed sign-in at start, it waits for
// the internet when Retry is pressed and then signs in again.
#include "app/audio_manager_script.h"
#include "app/game_platform.h"
#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "platform/device/network_status.h"
#include "platform/text/arabic_shaper.h"
#include "social/firebase_script.h"
#include "social/popup_parts.h"

namespace quabon {
void FirebaseScript::FixYourNet() {
    settled_ = true;
    if (without_cloud_) return;  // the game already went on without the cloud
    popup_shown_ = true;
    if (Retry) Retry->SetInteractable(true);
    popup_parts::Open(FixInternetLayer, FixYourNetPopUp);
}

void FirebaseScript::CloseRetryPopup() {
    popup_shown_ = false;
    popup_parts::Close(FixInternetLayer, FixYourNetPopUp);
}

void FirebaseScript::PlayWithoutCloudThisRun() {
    without_cloud_ = true;
    StopRoutine("WaitForInternetThenSignIn");
    if (popup_shown_) CloseRetryPopup();
}

void FirebaseScript::RetrySigninNewUser() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    if (Retry) Retry->SetInteractable(false);
    StopRoutine("WaitForInternetThenSignIn");
    StartRoutine("WaitForInternetThenSignIn");
}

engine::Routine FirebaseScript::WaitForInternetThenSignIn() {
    while (!platform::NetworkStatus::shared().reachable()) co_await engine::WaitForSecondsRealtime{RetryPollSeconds};
    // This attempt gets its own watch, so a sign-in that never answers brings the popup back.
    settled_ = false;
    StopRoutine("SettleWatch");
    StartRoutine("SettleWatch");
    if (dependency == services::DependencyStatus::Available) SignInAnonymousUser();
    else CheckDependencies();
    CloseRetryPopup();
}

void FirebaseScript::ChangeAppLanguageHandler() { FillTexts(); }

void FirebaseScript::FillTexts() {
    auto* services = GamePlatform::GetOrNull();
    if (!services) return;
    const auto& localization = services->localization();
    bool arabic = localization.current_language() == "ar";
    auto fill = [&](const engine::Ref<ui::Text>& text, std::string_view key) {
        if (!text) return;
        std::string value = localization.text(key);
        text->SetText(arabic ? platform::shape_rtl(value, platform::DigitStyle::Keep) : value);
    };
    fill(ReconnectUp, "ReconnectUpper");
    fill(ReconnectDown, "ReconnectDown");
    fill(ReconnectRetry, "ReconnectRetry");
    fill(PrevTitle, "PreviousTitle");
    fill(PrevUp, "PreviousUpper");
    fill(PrevDown, "PreviousDown");
    fill(PrevYes, "PreviousYes");
    fill(PrevNo, "PreviousNo");
    fill(PrevNote, "PreviousNote");
}

}  // namespace quabon
