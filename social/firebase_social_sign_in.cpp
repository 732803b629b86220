// The social-network road of the cloud account: linking the device's account, or signing into the
// account the credential already belongs to and choosing which progress to keep.
#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "platform/text/arabic_shaper.h"
#include "social/cloud_services.h"
#include "social/firebase_script.h"
#include "social/popup_parts.h"

namespace quabon {
namespace {

std::string Localized(std::string_view key) {
    auto* services = GamePlatform::GetOrNull();
    if (!services) return std::string(key);
    const auto& localization = services->localization();
    std::string value = localization.text(key);
    return localization.current_language() == "ar" ? platform::shape_rtl(value, platform::DigitStyle::Keep) : value;
}

}  // namespace

void FirebaseScript::SignInFacebookToFirebase(const services::SocialCredential& facebookToken,
                                              const std::string& /*FBID*/) {
    services::CloudAuth* auth = CloudServices::Auth();
    if (!auth) return;
    auto user = auth->current_user();
    previousPlayerID = user ? user->uid : "";
    engine::Ref<FirebaseScript> self(this);
    auth->link_with_credential(facebookToken)->then([self, facebookToken](const services::LinkResult& result) {
        if (!self) return;
        switch (result.outcome) {
        case services::LinkOutcome::Linked:
            // Same user, same id: the account now also signs in with the social network.
            if (OnLoggedIn.HasHandlers()) OnLoggedIn.Raise(true);
            return;
        case services::LinkOutcome::Failed:
            // No connection or a refused credential: the device's account and its progress stay.
            engine::Log::warning("linking the social-network account failed: " + result.error);
            return;
        case services::LinkOutcome::CredentialInUse:
            break;
        }
        services::CloudAuth* auth = CloudServices::Auth();
        if (!auth || !auth->current_user()) return;
        // The credential has its own cloud account: leave the anonymous one and sign into that
        // account. Its record is read first, while it is still this device's to read: the choice
        // needs it, and the cloud may remove it with the account.
        self->previous_copy_.reset();
        self->ReadUserRecord(self->previousPlayerID, [self, facebookToken](std::optional<PlayerData> record) {
            if (!self) return;
            if (!record) return;  // the road ends on a missing or damaged record, the account stays
            self->previous_copy_ = *record;
            services::CloudAuth* auth = CloudServices::Auth();
            if (!auth) return;
            auth->delete_user()->then([self, facebookToken](const platform::Status& deleted) {
                if (!self) return;
                if (!deleted) engine::Log::warning("the anonymous account was not deleted: " + deleted.error().message);
                self->SignInOldUser(facebookToken);
            });
        });
    });
}

void FirebaseScript::SignInOldUser(const services::SocialCredential& credential) {
    services::CloudAuth* auth = CloudServices::Auth();
    if (!auth) return;
    engine::Ref<FirebaseScript> self(this);
    auth->sign_in_with_credential(credential)->then([self](const platform::Result<services::CloudUser>& user) {
        if (!self) return;
        if (!user) {
            engine::Log::warning("signing in with the social-network account failed: " + user.error().message);
            return;
        }
        if (OnLoggedIn.HasHandlers()) OnLoggedIn.Raise(false);
        self->GetFacebookUserData(user->uid);
    });
}

void FirebaseScript::SigninAppleUserToFirebase(const std::string& IDToken, const std::string& AccessToken) {
    services::CloudAuth* auth = CloudServices::Auth();
    if (!auth) return;
    services::SocialCredential credential{"apple", AccessToken, IDToken};
    auth->link_with_credential(credential)->then([](const services::LinkResult& result) {
        if (result.outcome != services::LinkOutcome::Linked)
            engine::Log::warning("linking the Apple account failed: " + result.error);
    });
}

void FirebaseScript::ShowPopUp(int facebookLevel, int anonymousLevel) {
    if (OldLevelIndex) OldLevelIndex->SetText(Localized("PreviousSynced") + " " + std::to_string(facebookLevel));
    if (CurrentLevelIndex) CurrentLevelIndex->SetText(Localized("PreviousCurrent") + " " + std::to_string(anonymousLevel));
    if (ChooseOld) ChooseOld->SetInteractable(true);
    if (ChooseNew) ChooseNew->SetInteractable(true);
    popup_parts::Open(OldDataLayer, GetOldDataPopUp);
}

void FirebaseScript::OldOnClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    if (ChooseOld) ChooseOld->SetInteractable(false);
    if (ChooseNew) ChooseNew->SetInteractable(false);
    RemoveDataForDeletedUser(previousPlayerID, true);
}

void FirebaseScript::NewOnClick() {
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayClick();
    if (ChooseOld) ChooseOld->SetInteractable(false);
    if (ChooseNew) ChooseNew->SetInteractable(false);
    RemoveDataForDeletedUser(previousPlayerID, false);
}

void FirebaseScript::RemoveDataForDeletedUser(const std::string& id, bool IsOld) {
    services::CloudDatabase* database = CloudServices::Database();
    if (!database || id.empty()) return;
    engine::Ref<FirebaseScript> self(this);
    // The chosen record is written only after the previous one is gone.
    database->remove("users/" + id)->then([self, id, IsOld](const platform::Status& removed) {
        if (!self) return;
        if (!removed && !self->previous_copy_) {
            // Nothing changed: let the player choose again.
            engine::Log::warning("the previous record was not removed: " + removed.error().message);
            if (self->ChooseOld) self->ChooseOld->SetInteractable(true);
            if (self->ChooseNew) self->ChooseNew->SetInteractable(true);
            return;
        }
        self->cloud_copies_.erase(id);
        services::CloudAuth* auth = CloudServices::Auth();
        auto user = auth ? auth->current_user() : std::nullopt;
        if (!user) return;
        self->RefreshUserDataAfterUserSelection(IsOld ? self->FacebookData : self->AnonymousData, user->uid);
    });
}

void FirebaseScript::ClosePreviousDataPopup() { popup_parts::Close(OldDataLayer, GetOldDataPopUp); }

}  // namespace quabon
