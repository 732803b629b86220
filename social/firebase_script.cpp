#include "social/firebase_script.h"

#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "engine/log.h"
#include "platform/json/json_record.h"
#include "social/cloud_services.h"
#include "social/cloud_sync_marker.h"
#include "social/player_record_reader.h"
#include "engine/first_instance.h"

namespace quabon {
namespace {

std::string UserPath(const std::string& id) { return "users/" + id; }

}  // namespace

void FirebaseScript::Awake() {
    if (!engine::ClaimFirstInstance(Instance, this)) {
        duplicate_ = true;
        return;
    }
    UsersSprites.clear();
}

void FirebaseScript::OnDestroy() {
    if (duplicate_) return;
    if (language_listener_) {
        if (auto* platform = GamePlatform::GetOrNull()) platform->localization().remove_language_changed(language_listener_);
        language_listener_ = 0;
    }
    if (Instance.get() == this) {
        Instance = nullptr;
        IsFirebaseInitialized = false;
    }
}

void FirebaseScript::RegisterOperations(engine::OperationTable& table) {
    ENGINE_ROUTINE(table, SettleWatch);
    ENGINE_ROUTINE(table, WaitForInternetThenSignIn);
}

void FirebaseScript::RefreshUserData(const PlayerData& player, const std::string& UserId) {
    std::string json = platform::json::write(player);
    if (UserId.empty()) {
        services::CloudAuth* auth = CloudServices::Auth();
        bool running = auth && dependency == services::DependencyStatus::Available;
        if (running && !signing_in_ && !auth->current_user()) SignInAnonymousUser();
        return;
    }
    if (!IsFirebaseInitialized) return;
    auto written = WriteUserRecord(UserId, json);
    if (!written) return;
    // The record holds the profile as of the latest save, whose serial it confirms once written.
    auto* platform = GamePlatform::GetOrNull();
    std::int32_t serial = platform ? CloudSyncMarker::SaveSerial(platform->store()) : 0;
    engine::Ref<FirebaseScript> self(this);
    written->then([self, serial, UserId](const platform::Status& status) {
        if (!status) {
            // The cloud copy stays older than the profile until the next save with internet.
            engine::Log::warning("the player record was not written: " + status.error().message);
            return;
        }
        // Only a write of the player's own record confirms the profile's saves.
        auto* platform = GamePlatform::GetOrNull();
        if (self && platform && UserId == self->FirebaseID) CloudSyncMarker::NotePushed(platform->store(), serial);
    });
}

std::string FirebaseScript::UploadUserData(const std::string& id, const std::string& json) {
    if (id.empty()) return "";
    auto written = WriteUserRecord(id, json);
    if (written)
        written->then([](const platform::Status& status) {
            if (!status) engine::Log::warning("a record was not written: " + status.error().message);
        });
    return "Done";
}

engine::AsyncResultPtr<platform::Status> FirebaseScript::WriteUserRecord(const std::string& id, const std::string& json) {
    services::CloudDatabase* database = CloudServices::Database();
    if (id.empty() || !database) return nullptr;
    return database->set_raw_json(UserPath(id), json);
}

void FirebaseScript::ReadUserRecord(const std::string& user_id, std::function<void(std::optional<PlayerData>)> then) {
    services::CloudDatabase* database = CloudServices::Database();
    if (!database || user_id.empty()) {
        then(std::nullopt);
        return;
    }
    engine::Ref<FirebaseScript> self(this);
    database->get_value(UserPath(user_id))->then([self, user_id, then](const services::CloudDatabase::ValueResult& value) {
        if (!self) return;
        if (!value) {
            engine::Log::warning("the record of a player could not be read: " + value.error().message);
            then(std::nullopt);
            return;
        }
        auto record = ReadPlayerRecord(*value);
        if (!record && !value->is_null()) engine::Log::warning("a stored player record is incomplete or damaged; it is not applied");
        then(std::move(record));
    });
}

void FirebaseScript::GetPlayerData(const std::string& UserId) {
    ReadUserRecord(UserId, [](std::optional<PlayerData> record) {
        if (record && GameManagerScript::Instance) GameManagerScript::Instance->GetDataFromCloud(*record);
    });
}

void FirebaseScript::UploadUserImage(const platform::Bytes& image) {
    // The cloud file store comes later; until then the picture stays on the device only.
    engine::Log::debug("no cloud file store yet: the player's picture (" + std::to_string(image.size()) +
                       " bytes) is kept on the device only");
}

}  // namespace quabon
