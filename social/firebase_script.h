#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "app/cloneable_dictionary.h"
#include "engine/async_result.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/sprite.h"
#include "platform/files/file_io.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/push_messaging.h"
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
// player's cloud user id, which names the player's record under "users". It writes and reads that
// record, listens to the keys other players write into it, links a social-network sign-in (with the
// previous-data choice when that account already has progress), deletes the account and starts
// afresh, and keeps the player's picture in the file store. When a sign-in fails it shows the
// connection-retry popup.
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
    // The leaderboard query, or the read of the friends' details, failed: nothing more will come.
    static inline engine::Event<> OnLeaderboardNotLoaded;
    static inline engine::Event<> OnUsersDetailsNotLoaded;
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

    // The records of the previous-data road: the social-network-backed account's and the device's
    // previous account's, as read from the cloud.
    PlayerData FacebookData;
    PlayerData AnonymousData;

    // The previous-data popup (built by BuildPreviousDataPopup).
    engine::Ref<engine::GameObject> GetOldDataPopUp;
    engine::Ref<ui::Image> OldDataLayer;
    engine::Ref<ui::Button> ChooseOld;
    engine::Ref<ui::Button> ChooseNew;
    engine::Ref<ui::Text> OldLevelIndex;
    engine::Ref<ui::Text> CurrentLevelIndex;
    engine::Ref<ui::Text> PrevTitle;
    engine::Ref<ui::Text> PrevUp;
    engine::Ref<ui::Text> PrevDown;
    engine::Ref<ui::Text> PrevYes;
    engine::Ref<ui::Text> PrevNo;
    engine::Ref<ui::Text> PrevNote;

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
    // The previous-data choice's write: the chosen record becomes users/{UserId} and the profile.
    void RefreshUserDataAfterUserSelection(const PlayerData& player, const std::string& UserId);
    void GetFacebookUserData(const std::string& UserId);
    void GetAnonymousUserData(const std::string& UserId);
    // The friend keys of the own record, copied into the profile without a save.
    void GetUserRemotelyChangedData();

    // Friends, friend requests and invitations (firebase_friends.cpp): each change of another
    // player's record is the server's, made for this player; none returns anything.
    void SendFriendRequest(const std::string& playerId);
    void AddFriend(const std::string& playerId);
    void AddFriendId(const std::string& playerId);
    void RemoveFriendRequest(const std::string& playerId);
    void SendInvitationRequest(const std::string& id);
    // Declines a game invitation from `id` (the inviter), whose device then hears "no".
    void RejectFriendRequest(const std::string& id);

    // Other players' summaries (firebase_leaderboard.cpp).
    using PlayerInfoMap = CloneableDictionary<std::string, PlayerInfo>;
    static constexpr std::size_t LeaderboardSize = 100;
    static constexpr std::size_t SearchSize = 10;
    std::shared_ptr<PlayerInfoMap> PlayersForLeaderBoard = std::make_shared<PlayerInfoMap>();
    std::shared_ptr<PlayerInfoMap> Data = std::make_shared<PlayerInfoMap>();
    void GetLeaderboardData();
    void GetUsersByNameFromRealTimeDataBase(const std::string& name);
    void GetUsersDetails();
    // Reads users/{userID} into Data; true when its summary went in.
    engine::AsyncResultPtr<bool> GetUserDetails(const std::string& userID);

    // The social-network road: links the device's account, or signs into the account the credential
    // already belongs to and lets the player choose which progress to keep. FBID is not used.
    void SignInFacebookToFirebase(const services::SocialCredential& facebookToken, const std::string& FBID);
    void SigninAppleUserToFirebase(const std::string& IDToken, const std::string& AccessToken);
    void ShowPopUp(int facebookLevel, int anonymousLevel);
    void OldOnClick();
    void NewOnClick();

    // Deletes the signed-in user, then starts the player afresh; OnAccountDeleted tells the outcome.
    void DeleteAccount();
    void FreshStart(bool result);

    // The player's picture in the cloud file store, at "Image/" + the owner's id.
    static constexpr std::size_t MaxPictureBytes = 1048576;
    void UploadUserImage(const platform::Bytes& image);
    void GetUserImage(const std::string& uri, const std::string& id, engine::Ref<ui::Image> img,
                      engine::Ref<ui::Image> mask, engine::Ref<ui::Image> hemlet);
    // Asks the file store for the picture; the slot is filled when the answer comes.
    void DownloadUserImage(const std::string& UID, const std::string& currentID, engine::Ref<ui::Image> img,
                           engine::Ref<ui::Image> mask, engine::Ref<ui::Image> hemlet);

    // Shows the connection-retry popup when the start has no other way on.
    void ShowConnectionRetry() { FixYourNet(); }
    // The start-up goes on with this device's profile without the cloud (offline, or the cloud
    // never answered): the retry popup closes and waits for nothing more in this run.
    void PlayWithoutCloudThisRun();

    // True once the start has either declared the profile ready or shown the retry popup.
    bool ProfileSettled() const { return settled_; }
    bool RetryPopupShown() const { return popup_shown_; }

    void Awake() override;
    void OnDisable() override;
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
    // `synced`: the copy of the record kept at the last run, read before this start changed it.
    void ApplyOwnRecordAtStart(const nlohmann::json& synced);
    void GoOnWithoutCloud(const std::string& why);
    void ProfileReady();
    engine::Routine SettleWatch();
    // The connection-retry popup.
    void FixYourNet();
    void CloseRetryPopup();
    engine::Routine WaitForInternetThenSignIn();

    void ReadUserRecord(const std::string& user_id, std::function<void(std::optional<PlayerData>)> then);
    engine::AsyncResultPtr<platform::Status> WriteUserRecord(const std::string& id, const std::string& json);
    // Writes only the members that differ from the last copy of the own record seen or written, so
    // keys other players wrote since are not replaced.
    engine::AsyncResultPtr<platform::Status> WriteChangedMembers(const std::string& id, const PlayerData& player);
    void NoteCloudCopy(const std::string& id, const nlohmann::json& members);
    // Keeps the copy of the player's own record in the store (another player's is not kept).
    void KeepSyncedCopy(const std::string& id);
    // The start with unpushed saves: the device's profile with the members the server changed
    // since the kept copy (and this device did not) taken from the record just read, then pushed.
    void PushUnpushedSaveOver(const nlohmann::json& synced);
    void ChangeAppLanguageHandler();
    void ReadNextUserDetails(std::shared_ptr<std::vector<std::string>> ids, std::size_t next, std::shared_ptr<PlayerInfoMap> into);

    // The own-record listeners and the push token.
    void AttachOwnRecordListeners();
    void RemoveOwnRecordListeners();
    void InvitationReceivedHandler(const services::CloudDatabase::ValueResult& value);
    void InvitationReponseHandler(const services::CloudDatabase::ValueResult& value);
    void FriendRequestReceived(const services::CloudDatabase::ValueResult& value);
    void FriendRequestAccepted(const services::CloudDatabase::ValueResult& value);
    void SubscribeToPush();
    void OnTokenReceived(const std::string& token);

    // The previous-data road.
    void SignInOldUser(const services::SocialCredential& credential);
    void RemoveDataForDeletedUser(const std::string& id, bool IsOld);
    void ClosePreviousDataPopup();
    void SignInAfterDeletion(bool result);

    // The device's own record, read before its account was left for the social network's one
    // (the server removes a left account's record with it).
    std::optional<PlayerData> previous_copy_;
    bool started_ = false;
    bool settled_ = false;
    bool gave_up_ = false;
    bool popup_shown_ = false;
    bool without_cloud_ = false;
    bool signing_in_ = false;
    bool duplicate_ = false;
    // The last copy of a record's members this device read or wrote, by user id; an empty object
    // for a record known not to exist yet.
    std::map<std::string, nlohmann::json> cloud_copies_;
    std::string listened_id_;
    std::map<std::string, nlohmann::json> last_reported_;
    std::vector<services::CloudDatabase::ListenerId> listeners_;
    std::vector<services::PushMessaging::HandlerId> push_handlers_;
    std::uint64_t sign_in_attempt_ = 0;
    int language_listener_ = 0;
};

}  // namespace quabon
