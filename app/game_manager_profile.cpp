// The persisted profile: saving, loading, the cloud hand-off, saved progress and the avatar file.
#include <charconv>
#include <memory>
#include <type_traits>

#include "app/game_manager_script.h"
#include "app/date_time_ticks.h"
#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "app/profile_fields.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "platform/image/image.h"
#include "social/firebase_script.h"
#include "social/cloud_sync_marker.h"

namespace quabon {

namespace {

template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

// The number after the first `skip` characters of a scene object's name ("Row 3", "Cell 12").
std::optional<int> NumberAfter(const std::string& name, std::size_t skip) {
    if (name.size() <= skip) return std::nullopt;
    const char* first = name.data() + skip;
    const char* last = name.data() + name.size();
    while (first < last && *first == ' ') ++first;
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

void NoteUnpushedSave() {
    if (auto* services = GamePlatform::GetOrNull()) CloudSyncMarker::NoteLocalSave(services->store());
}

bool Reachable() {
    auto* services = GamePlatform::GetOrNull();
    return services && services->network().reachable();
}

}  // namespace

void GameManagerScript::SaveDataLocally() {
    for (const ProfileField& field : ProfileFields()) {
        std::visit(Overloaded{
                       [&](int GameManagerScript::*m) { LocalStorageManager::SetInt(field.key, this->*m); },
                       [&](std::string GameManagerScript::*m) { LocalStorageManager::SetString(field.key, this->*m); },
                       [&](bool GameManagerScript::*m) { LocalStorageManager::SetInt(field.key, this->*m ? 1 : 0); },
                   },
                   field.member);
    }
    // Marks a save the cloud has not confirmed yet, so the start-up pushes it rather than roll it back.
    NoteUnpushedSave();
    // One transaction per save, so a crash never leaves half a profile.
    LocalStorageManager::Save();
    if (Reachable()) PushDataToCloud();
}

void GameManagerScript::GetLocalData() {
    for (const ProfileField& field : ProfileFields()) {
        std::visit(Overloaded{
                       [&](int GameManagerScript::*m) {
                           int value = LocalStorageManager::GetInt(field.key);
                           if (field.at_least_one && value == 0) {
                               value = 1;
                               LocalStorageManager::SetInt(field.key, 1);
                           }
                           // A value no play can reach (a negative count, a level below 1) is damage:
                           // the nearest sound value stands in, and goes back to the store.
                           if (const auto* record = std::get_if<int PlayerData::*>(&field.record)) {
                               PlayerIntRange range = RangeOf(*record);
                               if (!range.contains(value)) {
                                   engine::Log::warning("profile: " + std::string(field.key) + " " +
                                                        std::to_string(value) + " is out of range, read as " +
                                                        std::to_string(range.clamp(value)));
                                   value = range.clamp(value);
                                   LocalStorageManager::SetInt(field.key, value);
                               }
                           }
                           this->*m = value;
                       },
                       [&](std::string GameManagerScript::*m) { this->*m = LocalStorageManager::GetString(field.key); },
                       [&](bool GameManagerScript::*m) { this->*m = LocalStorageManager::GetInt(field.key) == 1; },
                   },
                   field.member);
        if (field.key == keys::ReceivedInvitation) NotificationsToken = LocalStorageManager::GetString(keys::NotificationsToken);
    }
    // A lock this device stored in its wall time is read as such, once, and kept in UTC from then on.
    if (!LocalStorageManager::HasKey(keys::DailyLockInUtc)) {
        if (auto utc = LastTime.empty() ? std::nullopt : LocalWallTextAsUtc(LastTime, engine::WallClock::UtcOffset())) {
            LastTime = *utc;
            LocalStorageManager::SetString(keys::LastTimeForDailyChallenge, LastTime);
        }
        LocalStorageManager::SetInt(keys::DailyLockInUtc, 1);
    }
    RefreshCoinsTexts();
}

namespace {

// Calls copy(game_member, record_member) for each persisted field that the cloud record carries.
template <typename Copy>
void ForEachRecordField(Copy&& copy) {
    for (const ProfileField& field : ProfileFields()) {
        std::visit(
            [&](auto game, auto record) {
                using Game = std::remove_cvref_t<decltype(std::declval<GameManagerScript&>().*game)>;
                if constexpr (!std::is_same_v<decltype(record), std::monostate>) {
                    using Record = std::remove_cvref_t<decltype(std::declval<PlayerData&>().*record)>;
                    if constexpr (std::is_same_v<Game, Record>) copy(game, record);
                }
            },
            field.member, field.record);
    }
}

}  // namespace

PlayerData GameManagerScript::MakePlayerData() const {
    PlayerData p;
    ForEachRecordField([&](auto game, auto record) { p.*record = this->*game; });
    p.AppleId = AppleId;
    p.NotificationsToken = NotificationsToken;
    return p;
}

void GameManagerScript::CopyFromRecord(const PlayerData& p) {
    ForEachRecordField([&](auto game, auto record) { this->*game = p.*record; });
    AppleId = p.AppleId;
    NotificationsToken = p.NotificationsToken;
}

void GameManagerScript::PushDataToCloud() {
    if (!FirebaseScript::Instance) return;
    FirebaseScript::Instance->RefreshUserData(MakePlayerData(), FirebaseScript::Instance->FirebaseID);
}

void GameManagerScript::LoadNewPlayerValues() {
    CopyFromRecord(PlayerData{});
    RefreshCoinsTexts();
}

void GameManagerScript::GetDataFromCloud(const PlayerData& player, SavedProgress progress) {
    // A saved progress string carries no level number: it may only outlive a record that keeps its
    // level current, or it would be restored onto another level's grid.
    bool keep_career = progress == SavedProgress::KeepForSameLevels && player.Current_Level == Current_Level;
    bool keep_daily = progress == SavedProgress::KeepForSameLevels && player.DailyChallengeLevelID == DailyChallengeLevelID;
    CopyFromRecord(player);
    // The push token names this device: a record made elsewhere (or a new one) must not take it away.
    std::string device_token = LocalStorageManager::GetString(keys::NotificationsToken);
    if (!device_token.empty()) NotificationsToken = device_token;
    if (!keep_career) LocalStorageManager::DeleteKey(keys::SavedCareer);
    if (!keep_daily) LocalStorageManager::DeleteKey(keys::SavedDaily);
    SaveDataLocally();
    RefreshCoinsTexts();
}

void GameManagerScript::SaveSolvedSquares(const std::string& rowName, const std::string& cellName,
                                          const std::string& content) {
    std::string_view key;
    if (mode_ == GameMode::DailyChallenge) {
        key = keys::SavedDaily;
    } else if (mode_ == GameMode::Career && !IsPlayedBefore) {
        key = keys::SavedCareer;
    } else {
        return;
    }
    auto row = NumberAfter(rowName, 3);
    auto cell = NumberAfter(cellName, 4);
    if (!row || !cell) {
        engine::Log::error("saved progress: unexpected cell names \"" + rowName + "\", \"" + cellName + "\"");
        return;
    }
    LocalStorageManager::SetString(key, LocalStorageManager::GetString(key) + std::to_string(*row) + "-" +
                                            std::to_string(*cell) + "-" + content + ",");
}

bool GameManagerScript::IsLevelHasProgress() const {
    if (mode_ == GameMode::DailyChallenge) return !LocalStorageManager::GetString(keys::SavedDaily).empty();
    if (mode_ == GameMode::Career && !IsPlayedBefore) return !LocalStorageManager::GetString(keys::SavedCareer).empty();
    return true;
}

void GameManagerScript::SavePlayerImage(const platform::Bytes& content) {
    auto* services = GamePlatform::GetOrNull();
    platform::Status written = services ? services->data_folder().write(AvatarFileName(), content)
                                        : platform::Status(platform::Error{"no data folder"});
    if (!written) {
        // The picture is only "saved" once it is on disk; otherwise the old state stands.
        engine::Log::error("saving the player's picture failed: " + written.error().message);
        return;
    }
    PlayerImage = "SavedLocally";
    SaveDataLocally();
    if (FirebaseScript::Instance) FirebaseScript::Instance->UploadUserImage(content);
}

bool RegisterPictureSprite(const std::string& name, const platform::Bytes& bytes) {
    auto image = platform::decode_image(bytes);
    if (!image) return false;
    auto texture = std::make_shared<const platform::Image>(std::move(*image));
    // The decoded picture is a runtime sprite the painter looks up by name, pivot at its lower left.
    engine::Resources::Register<platform::Sprite>(name, std::make_shared<const platform::Sprite>(
                                                            platform::make_sprite(texture, 0, 0)));
    return true;
}

bool GameManagerScript::PlayerImageIsLoaded(ui::Image* playerImg) {
    if (PlayerImage.empty() || PlayerImage != "SavedLocally") return false;
    auto* services = GamePlatform::GetOrNull();
    if (!services || !services->data_folder().exists(AvatarFileName())) return false;
    auto bytes = services->data_folder().read(AvatarFileName());
    if (!bytes) return false;
    static const std::string kSpriteName = "Runtime/PlayerAvatar";
    if (!RegisterPictureSprite(kSpriteName, *bytes)) return false;
    if (playerImg) playerImg->SetSprite(ui::Sprite(kSpriteName));
    PlayerSprite = std::move(*bytes);
    return true;
}

void GameManagerScript::DeletePlayerAccount() {
    const PlayerData fresh;
    for (const ProfileField& field : ProfileFields()) {
        std::visit(Overloaded{
                       [&](std::monostate) { LocalStorageManager::SetString(field.key, ""); },
                       [&](int PlayerData::*m) { LocalStorageManager::SetInt(field.key, fresh.*m); },
                       [&](std::string PlayerData::*m) { LocalStorageManager::SetString(field.key, fresh.*m); },
                       [&](bool PlayerData::*m) { LocalStorageManager::SetInt(field.key, fresh.*m ? 1 : 0); },
                   },
                   field.record);
    }
    LocalStorageManager::Save();
}

}  // namespace quabon
