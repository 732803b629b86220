#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/cloneable_dictionary.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/sprite.h"
#include "platform/files/file_io.h"
#include "services/cloud/cloud_auth.h"
#include "social/player_data.h"
#include "social/player_info.h"

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

namespace quabon {

// The game's cloud account: starts the cloud services at launch, signs the device in (the returning
// user, or a new anonymous one), tells the start-up gate when the profile is ready, and keeps the
// player's cloud user id, which names the player's record under "users". It also writes and reads
// that record whole. When the first sign-in fails it shows the connection-retry popup.
class FirebaseScript : public engine::Behaviour {
public:
    using DataRemotlyLoaded = std::shared_ptr<CloneableDictionary<std::string, PlayerInfo>>;

    static inline engine::Ref<FirebaseScript> Instance;
    // The profile is ready for cloud writes.
    static inline bool IsFirebaseInitialized = false;

    // Raised only when someone listens, as the callers expect.
    static inline engine::Event<bool> OnProileInitilized;       // status: the profile is ready
    static inline engine::Event<bool> OnLoggedIn;               // IsNewUser
    static inline engine::Event<bool> OnAccountDeleted;         // IsDeleted
    static inline engine::Event<DataRemotlyLoaded> OnLeaderboardIsLoaded;
    static inline engine::Event<DataRemotlyLoaded> OnUsersDetailsAreLoaded;
    static inline engine::Event<DataRemotlyLoaded> OnUsersToAddIsLoaded;
    static inline engine::Event<std::string> OnInvitationReceived;  // id
    static inline engine::Event<> OnResponseReceived;
    static inline engine::Event<int> OnFriendRequestReceived;   // RequestsCount

    // How long the start may wait for the cloud before the player goes on without it (real time).
    static constexpr float ProfileSettleTimeout = 15.f;
    // How often the connection-retry popup tests the connection (real time).
    static constexpr float RetryPollSeconds = 0.5f;

    // The signed-in cloud user id; empty until a sign-in completes.
    std::string FirebaseID;
    std::string previousPlayerID;
    std::optional<services::DependencyStatus> dependency;
    std::map<std::string, ui::Sprite> UsersSprites;

    // The connection-retry popup (built by BuildConnectionRetryPopup).
    engine::Ref<engine::GameObject> FixYourNetPopUp;
    engine::Ref<ui::Image> FixInternetLayer;
    engine::Ref<ui::Button> Retry;
    engine::Ref<ui::Text> ReconnectUp;
    engine::Ref<ui::Text> ReconnectDown;
    engine::Ref<ui::Text> ReconnectRetry;

    // Launch: the dependency check, then the sign-in start. Called once per run.
    void InitFirebase();
    // The Retry button: waits for the internet, then signs in again.
    void RetrySigninNewUser();
    void FillTexts();

    // The player record (whole writes and full reads of users/{id}).
    void RefreshUserData(const PlayerData& player, const std::string& UserId);
    // Writes json as the raw value of users/{id}: "Done", or "" when id is empty. Not awaited.
    std::string UploadUserData(const std::string& id, const std::string& json);
    // Reads users/{UserId} and hands a complete record to GameManagerScript::GetDataFromCloud.
    void GetPlayerData(const std::string& UserId);
    // Stores the player's picture in the cloud file store. There is no file store yet, so nothing is
    // uploaded and, as after a failed upload, ImageURL stays as it is.
    void UploadUserImage(const platform::Bytes& image);

    // The start-up goes on with this device's profile without the cloud (offline, or the cloud
    // never answered): the retry popup closes and waits for nothing more in this run.
    void PlayWithoutCloudThisRun();

    // True once the start has either declared the profile ready or shown the retry popup.
    bool ProfileSettled() const { return settled_; }
    bool RetryPopupShown() const { return popup_shown_; }

    void Awake() override;
    void OnDestroy() override;

protected:
    void RegisterOperations(engine::OperationTable& table) override;

private:
    void CheckDependencies();
    void OnDependencyChecked(services::DependencyStatus status);
    void InitilizeFirebase();
    void SignInAnonymousUser();
    void OnSignedIn(const services::CloudUser& user);
    void ReturningUser(const services::CloudUser& user);
    void ApplyOwnRecordAtStart();
    void GoOnWithoutCloud(const std::string& why);
    void ProfileReady();
    engine::Routine SettleWatch();
    // The connection-retry popup.
    void FixYourNet();
    void CloseRetryPopup();
    engine::Routine WaitForInternetThenSignIn();

    void ReadUserRecord(const std::string& user_id, std::function<void(std::optional<PlayerData>)> then);
    engine::AsyncResultPtr<platform::Status> WriteUserRecord(const std::string& id, const std::string& json);
    void ChangeAppLanguageHandler();

    bool started_ = false;
    bool settled_ = false;
    bool gave_up_ = false;
    bool popup_shown_ = false;
    bool without_cloud_ = false;
    bool signing_in_ = false;
    bool duplicate_ = false;
    std::uint64_t sign_in_attempt_ = 0;
    int language_listener_ = 0;
};

}  // namespace quabon
