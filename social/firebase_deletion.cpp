// Account deletion and the fresh start that follows it.
#include "app/game_manager_script.h"
#include "app/ui_loading.h"
#include "engine/log.h"
#include "platform/json/json_record.h"
#include "social/cloud_services.h"
#include "social/firebase_script.h"

namespace quabon {
namespace {

void HidePlanets() {
    auto game = GameManagerScript::Instance;
    if (game && game->Loader) game->Loader->PlayPlanets(false, 1);
}

}  // namespace

void FirebaseScript::DeleteAccount() {
    services::CloudAuth* auth = CloudServices::Auth();
    if (!auth || !auth->current_user()) {
        FreshStart(false);
        if (OnAccountDeleted.HasHandlers()) OnAccountDeleted.Raise(false);
        return;
    }
    engine::Ref<FirebaseScript> self(this);
    auth->delete_user()->then([self](const platform::Status& deleted) {
        if (!self) return;
        if (!deleted) engine::Log::warning("the account was not deleted: " + deleted.error().message);
        bool result = static_cast<bool>(deleted);
        self->FreshStart(result);
        if (OnAccountDeleted.HasHandlers()) OnAccountDeleted.Raise(result);
    });
}

void FirebaseScript::FreshStart(bool result) {
    services::CloudAuth* auth = CloudServices::Auth();
    auto game = GameManagerScript::Instance;
    if (auth && auth->current_user()) {
        // The deletion failed: the same user starts again from the defaults.
        if (game) game->GetDataFromCloud(PlayerData{});
        HidePlanets();
        if (OnAccountDeleted.HasHandlers()) OnAccountDeleted.Raise(result);
        return;
    }
    SignInAfterDeletion(result);
}

void FirebaseScript::SignInAfterDeletion(bool result) {
    services::CloudAuth* auth = CloudServices::Auth();
    if (!auth) return;
    std::uint64_t attempt = ++sign_in_attempt_;
    signing_in_ = true;
    engine::Ref<FirebaseScript> self(this);
    auth->sign_in_anonymously()->then([self, attempt, result](const platform::Result<services::CloudUser>& user) {
        if (!self || attempt != self->sign_in_attempt_) return;
        self->signing_in_ = false;
        if (!user) {
            engine::Log::warning("the fresh start could not sign in: " + user.error().message);
            IsFirebaseInitialized = false;
            self->FixYourNet();
            return;
        }
        // The defaults are saved (and, with internet, written into the old id's record, which thus
        // keeps only default values) before the new id is taken.
        if (auto game = GameManagerScript::Instance) game->GetDataFromCloud(PlayerData{});
        self->FirebaseID = user->uid;
        IsFirebaseInitialized = true;
        self->UploadUserData(user->uid, platform::json::write(PlayerData{}));
        self->AttachOwnRecordListeners();
        HidePlanets();
        if (OnAccountDeleted.HasHandlers()) OnAccountDeleted.Raise(result);
    });
}

}  // namespace quabon
