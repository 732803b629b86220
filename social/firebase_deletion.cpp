// Account deletion and the fresh start that follows it.
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/ui_loading.h"
#include "engine/log.h"
#include "platform/json/json_record.h"
#include "social/cloud_services.h"
#include "social/facebook_manager_script.h"
#include "social/firebase_script.h"

namespace quabon {
namespace {

void HidePlanets() {
    auto game = GameManagerScript::Instance;
    if (game && game->Loader) game->Loader->PlayPlanets(false, 1);
}

void Answer(bool deleted) {
    if (FirebaseScript::OnAccountDeleted.HasHandlers()) FirebaseScript::OnAccountDeleted.Raise(deleted);
}

// The deleted player's picture must not greet the new one: it lives on the device, not in the record.
void ForgetPicture(GameManagerScript& game) {
    game.PlayerImage.clear();
    if (auto* services = GamePlatform::GetOrNull(); services && services->data_folder().exists(GameManagerScript::AvatarFileName()))
        if (auto removed = services->data_folder().remove(GameManagerScript::AvatarFileName()); !removed)
            engine::Log::warning("the deleted player's picture stayed on the device: " + removed.error().message);
}

}  // namespace

void FirebaseScript::DeleteAccount() {
    services::CloudAuth* auth = CloudServices::Auth();
    if (!auth || !auth->current_user()) {
        FreshStart(false);
        return;
    }
    engine::Ref<FirebaseScript> self(this);
    auth->delete_user()->then([self](const platform::Status& deleted) {
        if (!self) return;
        if (!deleted) engine::Log::warning("the account was not deleted: " + deleted.error().message);
        self->FreshStart(static_cast<bool>(deleted));
    });
}

void FirebaseScript::FreshStart(bool result) {
    if (!result) {
        // Nothing was deleted: the player keeps the profile on this device and in the cloud, and
        // is told. A reset here would be pushed over the cloud record at the next save.
        HidePlanets();
        Answer(false);
        return;
    }
    // The social-network connection belonged to the deleted account: it ends with it, so the new
    // player may connect again.
    FacebookManagerScript::FacebookLogout();
    SignInAfterDeletion(true);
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
        // The new id first: the defaults are then saved as the new player's record, and nothing is
        // written under the deleted id.
        self->FirebaseID = user->uid;
        IsFirebaseInitialized = true;
        if (auto game = GameManagerScript::Instance) {
            ForgetPicture(*game);
            game->GetDataFromCloud(PlayerData{});
        }
        self->UploadUserData(user->uid, platform::json::write(PlayerData{}));
        self->AttachOwnRecordListeners();
        HidePlanets();
        Answer(result);
    });
}

}  // namespace quabon
