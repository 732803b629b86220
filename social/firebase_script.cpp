/*
 * Moves player records between the profile and the "users" node of the database, and remembers in
 * cloud_copies_ what each record held when it was last read or written. RefreshUserData compares
 * the profile with that copy and sends only the differences, while UploadUserData and the
 * previous-data choice replace the whole node through WriteUserRecord. Reads go through
 * ReadUserRecord, which renews the copy before it hands the record on. The copy of the player's
 * own record is also kept in the platform store through CloudSyncMarker. Answers arrive later, so
 * the callbacks that use this object hold a Ref and test it first.
 */
#include "social/firebase_script.h"

#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "engine/first_instance.h"
#include "engine/log.h"
#include "platform/json/json_record.h"
#include "social/cloud_services.h"
#include "social/cloud_sync_marker.h"
#include "social/player_record_reader.h"

namespace quabon {
namespace {

// The id is not checked here; the callers refuse an empty one, which would give the path "users/"
// instead of one player's record.
std::string UserPath(const std::string& id) { return "users/" + id; }

// Gives a result that is already complete, so a caller can treat "nothing to write" just like a
// finished write.
engine::AsyncResultPtr<platform::Status> Done(platform::Status status) {
    auto result = engine::make_async_result<platform::Status>();
    result->complete(std::move(status));
    return result;
}

}  // namespace

void FirebaseScript::Awake() {
    if (!engine::ClaimFirstInstance(Instance, this)) {
        // OnDisable and OnDestroy look at this flag and leave early, so a second instance does not
        // tear down what belongs to the first.
        duplicate_ = true;
        return;
    }
    UsersSprites.clear();
}

void FirebaseScript::OnDisable() {
    if (duplicate_) return;
    RemoveOwnRecordListeners();
}

void FirebaseScript::OnDestroy() {
    if (duplicate_) return;
    RemoveOwnRecordListeners();
    if (auto* push = CloudServices::Push())
        for (auto id : push_handlers_) push->remove_handler(id);
    // Emptying the list also lets SubscribeToPush register again, since it does nothing while
    // handlers are listed.
    push_handlers_.clear();
    // Zero means that no listener is registered.
    if (language_listener_) {
        if (auto* platform = GamePlatform::GetOrNull()) platform->localization().remove_language_changed(language_listener_);
        language_listener_ = 0;
    }
    // The ready flag is static and describes the current instance, so it is reset only together
    // with it.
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
    // Without an id there is no record to write, so this call writes nothing and at most starts a
    // sign-in. That needs available services, no attempt under way and no user signed in already.
    if (UserId.empty()) {
        services::CloudAuth* auth = CloudServices::Auth();
        bool running = auth && dependency == services::DependencyStatus::Available;
        if (running && !signing_in_ && !auth->current_user()) SignInAnonymousUser();
        return;
    }
    if (!IsFirebaseInitialized) return;
    auto written = WriteChangedMembers(UserId, player);
    if (!written) return;
    // The record holds the profile as of the latest save, whose serial it confirms once written.
    auto* platform = GamePlatform::GetOrNull();
    // The serial is read before the write is answered. If it is 7 now and another save makes it 8
    // meanwhile, the answer still confirms only 7, and the later save stays unpushed.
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

engine::AsyncResultPtr<platform::Status> FirebaseScript::WriteChangedMembers(const std::string& id,
                                                                             const PlayerData& player) {
    services::CloudDatabase* database = CloudServices::Database();
    if (id.empty() || !database) return nullptr;
    // Written to text for the whole-record case and parsed again so that the members can be
    // compared one by one.
    std::string json = platform::json::write(player);
    nlohmann::json members = nlohmann::json::parse(json);
    auto copy = cloud_copies_.find(id);
    engine::AsyncResultPtr<platform::Status> written;
    // An empty copy means the record is known not to exist, while no copy at all means its content
    // is unknown. The second case goes to the other branch, where every member counts as changed
    // but is sent as an update.
    if (copy != cloud_copies_.end() && copy->second.empty()) {
        // A record that does not exist yet: nobody else can have written into it.
        written = database->set_raw_json(UserPath(id), json);
    } else {
        nlohmann::json changed = nlohmann::json::object();
        for (const auto& [key, value] : members.items()) {
            // The contains test must come before the [] access, which would otherwise insert a
            // null member into the copy. With a copy of A=1, B=2 and a profile of A=1, B=3, only B
            // is sent.
            bool same = copy != cloud_copies_.end() && copy->second.contains(key) && copy->second[key] == value;
            if (!same) changed[key] = value;
        }
        // Reported as success, so RefreshUserData still confirms the save although nothing had to
        // be sent.
        if (changed.empty()) return Done(platform::Status{});
        // Narrowed to what is really sent, because the callback below merges exactly these members
        // into the copy.
        members = changed;
        written = database->update_children(UserPath(id), changed);
    }
    engine::Ref<FirebaseScript> self(this);
    // The copy changes only after a successful write. After a failure the members still differ
    // from it, so the next call sends them again.
    written->then([self, id, members](const platform::Status& status) {
        if (self && status) self->NoteCloudCopy(id, members);
    });
    return written;
}

void FirebaseScript::NoteCloudCopy(const std::string& id, const nlohmann::json& members) {
    nlohmann::json& copy = cloud_copies_[id];
    // The lookup above creates a null entry for a new id, which is turned into an object before
    // members are merged in.
    if (!copy.is_object()) copy = nlohmann::json::object();
    if (!members.is_object()) return;
    // Members that are not named keep their old value. A listener can therefore add a single key
    // without disturbing the rest.
    for (const auto& [key, value] : members.items()) copy[key] = value;
    KeepSyncedCopy(id);
}

void FirebaseScript::KeepSyncedCopy(const std::string& id) {
    auto copy = cloud_copies_.find(id);
    auto* platform = GamePlatform::GetOrNull();
    // Needs FirebaseID to be set already: a copy noted under an id before it becomes the player's
    // own is not stored.
    if (id != FirebaseID || copy == cloud_copies_.end() || !platform) return;
    CloudSyncMarker::NoteSyncedCopy(platform->store(), id, copy->second);
}

std::string FirebaseScript::UploadUserData(const std::string& id, const std::string& json) {
    if (id.empty()) return "";
    auto written = WriteUserRecord(id, json);
    if (written)
        written->then([](const platform::Status& status) {
            if (!status) engine::Log::warning("a record was not written: " + status.error().message);
        });
    // Says only that the id was not empty. A missing database gives the same text, and a failed
    // write shows up just in the log.
    return "Done";
}

engine::AsyncResultPtr<platform::Status> FirebaseScript::WriteUserRecord(const std::string& id, const std::string& json) {
    services::CloudDatabase* database = CloudServices::Database();
    if (id.empty() || !database) return nullptr;
    auto written = database->set_raw_json(UserPath(id), json);
    engine::Ref<FirebaseScript> self(this);
    written->then([self, id, json](const platform::Status& status) {
        if (!self || !status) return;
        // The whole node is now this record.
        self->cloud_copies_[id] = nlohmann::json::object();
        // Parsing with exceptions turned off gives a discarded value for bad text, which
        // NoteCloudCopy ignores as it is not an object. The copy was emptied first so that keys of
        // the replaced record do not linger in it.
        self->NoteCloudCopy(id, nlohmann::json::parse(json, nullptr, false));
    });
    return written;
}

// Calls then with nothing when there is no database, no id, a failed read or an unusable record.
// In the first two cases this happens before the function returns; if this object is gone by the
// time of the answer, then is not called at all.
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
        // A missing record is noted as an empty object, which makes WriteChangedMembers write it
        // whole next time. The copy is taken before the record is judged, so the members of an
        // incomplete one are known too.
        self->cloud_copies_[user_id] = value->is_object() ? *value : nlohmann::json::object();
        self->KeepSyncedCopy(user_id);
        auto record = ReadPlayerRecord(*value);
        if (!record && !value->is_null()) engine::Log::warning("a stored player record is incomplete or damaged; it is not applied");
        then(std::move(record));
    });
}

void FirebaseScript::GetPlayerData(const std::string& UserId) {
    ReadUserRecord(UserId, [](std::optional<PlayerData> record) {
        // Nothing is applied without a complete record, so the profile stays as it is.
        if (record && GameManagerScript::Instance) GameManagerScript::Instance->GetDataFromCloud(*record);
    });
}

void FirebaseScript::GetFacebookUserData(const std::string& UserId) {
    engine::Ref<FirebaseScript> self(this);
    ReadUserRecord(UserId, [self](std::optional<PlayerData> record) {
        if (!self || !record) return;  // the road ends on a missing or damaged record
        self->FacebookData = *record;
        // The second read starts only after the first has succeeded, because the popup compares
        // the levels of both records.
        self->GetAnonymousUserData(self->previousPlayerID);
    });
}

void FirebaseScript::GetAnonymousUserData(const std::string& UserId) {
    // The copy taken earlier stands in for a read, but only for the id it belongs to.
    if (previous_copy_ && UserId == previousPlayerID) {
        AnonymousData = *previous_copy_;
        ShowPopUp(FacebookData.Current_Level, AnonymousData.Current_Level);
        return;
    }
    engine::Ref<FirebaseScript> self(this);
    ReadUserRecord(UserId, [self](std::optional<PlayerData> record) {
        if (!self || !record) return;
        self->AnonymousData = *record;
        self->ShowPopUp(self->FacebookData.Current_Level, self->AnonymousData.Current_Level);
    });
}

void FirebaseScript::RefreshUserDataAfterUserSelection(const PlayerData& player, const std::string& UserId) {
    if (!IsFirebaseInitialized) return;  // the popup stays
    // The id comes first: the listeners attach to the record it names, and the copy noted after
    // the write is stored only for this id.
    FirebaseID = UserId;
    AttachOwnRecordListeners();
    auto written = WriteUserRecord(UserId, platform::json::write(player));
    engine::Ref<FirebaseScript> self(this);
    // Runs after a failed write too, and then applies whatever record the cloud still holds.
    auto read_back = [self, UserId](const platform::Status& status) {
        if (!self) return;
        if (!status) engine::Log::warning("the chosen record was not written: " + status.error().message);
        self->GetPlayerData(UserId);
    };
    // The read follows the write, so it gives the chosen record back.
    if (written) written->then(read_back);
    else read_back(platform::Status{});
    // The popup closes at once, without waiting for the write or the read.
    ClosePreviousDataPopup();
}

}  // namespace quabon
