// The start road of the cloud account: dependency check, the returning user or a new anonymous
// one, and the fall-backs that keep the start from waiting for ever.
#include <algorithm>
#include <string_view>

#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "engine/log.h"
#include "engine/ui/selectable.h"
#include "platform/device/network_status.h"
#include "platform/json/json_record.h"
#include "social/analytic_manager.h"
#include "social/cloud_services.h"
#include "social/cloud_sync_marker.h"
#include "social/firebase_script.h"
#include "social/player_record_reader.h"

namespace quabon {
namespace {

bool Online() { return platform::NetworkStatus::shared().reachable(); }

// A profile has been saved on this device before (every save writes this key).
bool HasLocalProfile() { return LocalStorageManager::HasKey("Current_Level"); }

// The device's profile, or a new player's values when none was ever saved here (a run killed
// between the sign-in and its first save leaves the user without a profile).
void LoadDeviceProfile(GameManagerScript& game) {
    if (HasLocalProfile()) game.GetLocalData();
    else game.LoadNewPlayerValues();
}

// The members of a player's record that the server writes for other players: friend requests and
// their answers, and game invitations and theirs.
constexpr std::string_view kServerWrittenMembers[] = {"PendingRequests", "SentRequests", "PlayerFriends",
                                                      "ReceivedInvitation", "InvitationReponse"};

bool HasUnpushedSave() {
    auto* services = GamePlatform::GetOrNull();
    return services && CloudSyncMarker::HasUnpushedSave(services->store());
}

}  // namespace

void FirebaseScript::InitFirebase() {
    if (started_) return;
    started_ = true;
    if (auto* services = GamePlatform::GetOrNull()) {
        auto& localization = services->localization();
        if (language_listener_) localization.remove_language_changed(language_listener_);
        engine::Ref<FirebaseScript> self(this);
        language_listener_ = localization.add_language_changed([self](platform::Localization&) {
            if (self) self->ChangeAppLanguageHandler();
        });
    }
    FillTexts();  // its popups, hidden till needed, speak the app language from the start
    if (Retry) {
        Retry->onClick().RemoveListener(this, &FirebaseScript::RetrySigninNewUser);
        Retry->onClick().AddListener(this, &FirebaseScript::RetrySigninNewUser);
    }
    if (ChooseOld) {
        ChooseOld->onClick().RemoveListener(this, &FirebaseScript::OldOnClick);
        ChooseOld->onClick().AddListener(this, &FirebaseScript::OldOnClick);
    }
    if (ChooseNew) {
        ChooseNew->onClick().RemoveListener(this, &FirebaseScript::NewOnClick);
        ChooseNew->onClick().AddListener(this, &FirebaseScript::NewOnClick);
    }
    StartRoutine("SettleWatch");
    CheckDependencies();
}

void FirebaseScript::CheckDependencies() {
    services::CloudAuth* auth = CloudServices::Auth();
    if (!auth) {
        GoOnWithoutCloud("this run has no cloud services");
        return;
    }
    engine::Ref<FirebaseScript> self(this);
    auth->check_and_fix_dependencies()->then([self](const services::DependencyStatus& status) {
        if (self) self->OnDependencyChecked(status);
    });
}

void FirebaseScript::OnDependencyChecked(services::DependencyStatus status) {
    // A late answer of an earlier check (after a retry's own check succeeded) starts nothing twice.
    if (gave_up_ || dependency == services::DependencyStatus::Available) return;
    dependency = status;
    if (status != services::DependencyStatus::Available) {
        GoOnWithoutCloud("the cloud services are not available");
        return;
    }
    InitilizeFirebase();
    if (AnalyticManager::Instance) AnalyticManager::Instance->InitAnalyticPlatforms();
}

void FirebaseScript::InitilizeFirebase() {
    SubscribeToPush();
    std::optional<services::CloudUser> user = CloudServices::Auth()->current_user();
    if (!user) {
        SignInAnonymousUser();
        return;
    }
    ReturningUser(*user);
}

void FirebaseScript::ReturningUser(const services::CloudUser& user) {
    FirebaseID = user.uid;
    auto* platform = GamePlatform::GetOrNull();
    const nlohmann::json synced = platform ? CloudSyncMarker::SyncedCopy(platform->store(), FirebaseID) : nlohmann::json::object();
    // Until the record is read, a save pushes only what this device changed since the copy it kept.
    if (!synced.empty() && !cloud_copies_.contains(FirebaseID)) cloud_copies_[FirebaseID] = synced;
    if (GameManagerScript::Instance) LoadDeviceProfile(*GameManagerScript::Instance);
    IsFirebaseInitialized = true;
    ProfileReady();
    AttachOwnRecordListeners();
    GetUserRemotelyChangedData();
    if (Online()) {
        ApplyOwnRecordAtStart(synced);
    } else if (GameManagerScript::Instance) {
        LoadDeviceProfile(*GameManagerScript::Instance);
    }
}

void FirebaseScript::ApplyOwnRecordAtStart(const nlohmann::json& synced) {
    engine::Ref<FirebaseScript> self(this);
    ReadUserRecord(FirebaseID, [self, synced](std::optional<PlayerData> record) {
        auto game = GameManagerScript::Instance;
        if (!game || !self) return;
        if (HasUnpushedSave()) {
            // Progress saved here never reached the cloud, so the cloud copy is older: send ours
            // (also when there is no usable record yet, as for a new player's first start).
            engine::Log::info("the profile has saves the cloud never received; pushing it instead of applying the cloud record");
            if (record) self->PushUnpushedSaveOver(synced);
            else game->PushDataToCloud();
        } else if (record) {
            // The saved progress of an unfinished level survives while that level stays current.
            game->GetDataFromCloud(*record, SavedProgress::KeepForSameLevels);
        }
    });
}

void FirebaseScript::PushUnpushedSaveOver(const nlohmann::json& synced) {
    auto game = GameManagerScript::Instance;
    if (!game) return;
    const nlohmann::json& cloud = cloud_copies_[FirebaseID];
    nlohmann::json device = nlohmann::json::parse(platform::json::write(game->MakePlayerData()));
    std::vector<std::string> taken;
    for (const auto& [key, value] : cloud.items()) {
        // A member a listener already reported is the listener's to apply.
        if (!device.contains(key) || last_reported_.contains(key) || device[key] == value) continue;
        // Without a kept copy of it, a member the server writes is taken as the server's: a request
        // shown again is better than one lost.
        bool server_changed = synced.contains(key) ? device[key] == synced[key] && value != synced[key]
                                                   : std::ranges::find(kServerWrittenMembers, key) != std::end(kServerWrittenMembers);
        if (server_changed) {
            device[key] = value;
            taken.push_back(key);
        }
    }
    auto merged = taken.empty() ? std::nullopt : ReadPlayerRecord(device);
    if (!merged) {
        game->PushDataToCloud();
        return;
    }
    std::string names;
    for (const auto& key : taken) names += (names.empty() ? "" : ", ") + key;
    engine::Log::info("keeping what the server changed in the record meanwhile: " + names);
    // Saved and pushed: what this device changed goes up, the rest already matches the record.
    game->GetDataFromCloud(*merged, SavedProgress::KeepForSameLevels);
}

void FirebaseScript::SignInAnonymousUser() {
    services::CloudAuth* auth = CloudServices::Auth();
    if (!auth) return;
    // Only the newest attempt counts: a late answer of an earlier one is ignored.
    std::uint64_t attempt = ++sign_in_attempt_;
    signing_in_ = true;
    engine::Ref<FirebaseScript> self(this);
    auth->sign_in_anonymously()->then([self, attempt](const platform::Result<services::CloudUser>& result) {
        if (!self || attempt != self->sign_in_attempt_) return;
        self->signing_in_ = false;
        if (self->gave_up_) return;
        if (!result) {
            engine::Log::warning("anonymous sign-in failed: " + result.error().message);
            IsFirebaseInitialized = false;
            if (OnProileInitilized.HasHandlers()) OnProileInitilized.Raise(false);
            self->FixYourNet();
            return;
        }
        self->OnSignedIn(*result);
    });
}

void FirebaseScript::OnSignedIn(const services::CloudUser& user) {
    auto game = GameManagerScript::Instance;
    // A profile saved on this device that the cloud never received (played while the cloud was out
    // of reach) is kept rather than replaced by a new player's values.
    bool keep_local = game && HasUnpushedSave() && HasLocalProfile();
    if (game) {
        if (keep_local) game->GetLocalData();
        else game->GetDataFromCloud(PlayerData{});
    }
    FirebaseID = user.uid;
    // A new user has no record yet: the first push writes it whole.
    cloud_copies_[user.uid] = nlohmann::json::object();
    IsFirebaseInitialized = true;
    ProfileReady();
    AttachOwnRecordListeners();
    if (keep_local && game && Online()) game->PushDataToCloud();
}

void FirebaseScript::ProfileReady() {
    settled_ = true;
    if (popup_shown_) CloseRetryPopup();
    if (OnProileInitilized.HasHandlers()) OnProileInitilized.Raise(true);
}

void FirebaseScript::GoOnWithoutCloud(const std::string& why) {
    if (settled_) return;
    engine::Log::warning("the cloud start did not finish: " + why);
    if (HasLocalProfile() && GameManagerScript::Instance) {
        // A returning player plays on with the profile of this device; nothing is written to the
        // cloud in this run, and the next run tries again.
        gave_up_ = true;
        IsFirebaseInitialized = false;
        GameManagerScript::Instance->GetLocalData();
        ProfileReady();
        return;
    }
    // A new player has no profile to go on with: the retry popup is the way on.
    IsFirebaseInitialized = false;
    if (OnProileInitilized.HasHandlers()) OnProileInitilized.Raise(false);
    FixYourNet();
}

engine::Routine FirebaseScript::SettleWatch() {
    co_await engine::WaitForNetworkSeconds(ProfileSettleTimeout);
    if (!settled_) GoOnWithoutCloud("no answer from the cloud in time");
}

}  // namespace quabon
