#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cloneable_dictionary.h"
#include "app/game_mode.h"
#include "crossword/grid_word_list.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "engine/ui/sprite.h"
#include "platform/files/file_io.h"
#include "social/player_data.h"

namespace ui {
class Image;
}

namespace quabon {

class UILoading;
struct PlayerInfo;
struct FacebookData;
struct CustomGird;
struct RemoteSettingsResponse;

using PlayerInfoMap = CloneableDictionary<std::string, PlayerInfo>;

// What applying a cloud record does to the saved progress strings of the unfinished levels.
enum class SavedProgress {
    Clear,              // a new, fresh or chosen record: both levels start again
    KeepForSameLevels,  // the player's own record at start-up: kept while their levels stay current
};
using FacebookFriendsMap = CloneableDictionary<int, FacebookData>;

// The one game-wide state object: the player's profile and progress, currencies, online match set-up,
// remote-tunable values, the current mode and the flags that steer scene changes. It lives on the
// object of "LoadingScene" that survives every later load; everything reaches it through Instance.
// Other components change its fields directly and then call SaveDataLocally.
class GameManagerScript : public engine::Behaviour {
public:
    // One placed word in play; the level records and the board share this type.
    using Word = crossword::Word;

    static inline engine::Ref<GameManagerScript> Instance;
    // Counters may have changed: coin, ability and card texts redraw themselves.
    static inline engine::Event<> OnUpdateCoins;
    // The spin-card count changed; the argument is the new spinerCount.
    static inline engine::Event<int> OnSpinValueChanged;

    // Prices in coins of one use of an ability without a charge, and of a card.
    static constexpr int hintPrice = 50;
    static constexpr int pointPrice = 150;
    static constexpr int rocketPrice = 300;
    static constexpr int bluePrice = 30;
    static constexpr int purplePrice = 60;
    // Match minutes for 5 to 8 letters.
    static constexpr int FiveTime = 3;
    static constexpr int SixTime = 4;
    static constexpr int SevenTime = 5;
    static constexpr int EightTime = 6;
    static constexpr int ChargingOnlineTimeInMinutes = 1;
    static constexpr int OnlineBackgroundCount = 9;

    GameManagerScript();

    // Profile.
    std::string TranslatorLanguage;
    std::string PlayerName;
    std::string PlayerImage;  // "SavedLocally" when the avatar file holds the player's picture
    std::string ImageURL;
    std::string AppleId;
    std::string NotificationsToken;
    std::string appLang;

    // Progress.
    int Current_Level = 1;
    int CollectedStars = 0;
    int PlayerXP = 0;
    int CollectedAliens = 0;
    int CollectedAliensInThisLevel = 0;
    int CurrentMilestoneIndex = 1;
    int DailyChallengeLevelID = 1;
    std::string LastTime;
    bool OnlineTutorial = false;
    bool IsPlayedBefore = false;

    // Currencies and abilities.
    int coinsCount = 50;
    int spinerCount = 0;
    int beesCount = 0;
    int rocketsCount = 0;
    int pointerCount = 0;
    int hintsCount = 0;
    int blueToken = 1;
    int purpleToken = 1;

    // Online, persisted.
    int playerStreakCount = 0;
    int PlayerCredit = 0;
    std::string PlayerFriends;
    std::string PendingRequests;
    std::string SentRequests;
    std::string ReceivedInvitation;
    std::string InvitationReponse;
    std::string PhotonID;

    // Online match, for this run only.
    std::string onlineLevelType;
    int OnlineLevelLettersCount = 0;
    bool IsOpponent = false;
    bool IsFriend = false;
    // True until this player accepts an invitation: a random or computer match takes its stake.
    bool Sender = true;
    int OnlineLevelID = 0;
    std::string OpponentName;
    ui::Sprite AISprite;
    platform::Bytes PlayerSprite;
    platform::Bytes OpponentSprite;
    int OnlineBGChoosen = 0;
    int OnlineLevelWheel = 0;
    int MaxPlayers = 2;
    int onlineSceneIndex = 4;
    float WaitingOpponentTimeOut = 10;
    std::shared_ptr<PlayerInfoMap> UsersDetails;
    std::shared_ptr<PlayerInfoMap> Leaderboard;
    std::shared_ptr<FacebookFriendsMap> FacebookFriends;
    std::map<std::string, ui::Sprite> FacebookFriendsSprites;

    // Remote-tunable values.
    int DailyChallengeUnlockLevel = 10;
    int OnlineUnlockLevel = 7;
    int MinXpToRateUS = 3;
    int RateUsXPFrequency = 2;
    int Notification_1 = 5;
    int Notification_2 = 10;

    // Shell, for this run only.
    engine::Ref<UILoading> Loader;
    bool IsGameSceneLoaded = false;
    std::string PlanetToOpen;
    float CurrentFontSize = 0;
    bool returnFromIngameToCampign = false;
    bool returnFromIngameToDailyChallenge = false;
    bool returnFromIngameToPlanet = false;
    bool returnFromIngameToOnline = false;
    bool returnFromIngameForTutorial = false;
    bool returnFromIngameForDailyTutorial = false;
    bool returnFromIngameForOnlineTutorial = false;

    // Web addresses of the privacy and terms pages, from the settings.
    static std::string PrivacyPolicy();
    static std::string Terms();

    GameMode Mode() const { return mode_; }
    void SetMode(GameMode mode) { mode_ = mode; }

    // Small operations.
    void SetSpin();
    void RefreshCoinsTexts();
    std::string AppLang();
    void SetAppLang(const std::string& value);
    float Factor() const { return GetFactor(); }
    float GetFactor() const;
    int GetOnlineMissionTime() const;
    std::string GetRandomName();
    void GetFacebookFriends();
    void FillFriendsList(std::shared_ptr<FacebookFriendsMap> friends);
    void ResetData();
    void SaveWholeWords(const std::string& word);
    void DeletePlayerAccount();

    // The persisted profile (game_manager_profile.cpp).
    void SaveDataLocally();
    void GetLocalData();
    // A new player's values in memory only, for a device that never saved a profile; the cloud
    // record, when one comes, still wins over them.
    void LoadNewPlayerValues();
    void PushDataToCloud();
    void GetDataFromCloud(const PlayerData& player, SavedProgress progress = SavedProgress::Clear);
    void SaveSolvedSquares(const std::string& rowName, const std::string& cellName, const std::string& content);
    bool IsLevelHasProgress() const;
    void SavePlayerImage(const platform::Bytes& content);
    bool PlayerImageIsLoaded(ui::Image* playerImg);
    // The profile as a cloud record, field by field.
    PlayerData MakePlayerData() const;
    // Where the player's picture lives: "User.png" inside the data folder.
    static std::string AvatarFileName() { return "User.png"; }

    // Start-up, scenes and launching (game_manager_launch.cpp).
    void InitilizeGame();
    engine::Routine LoadScene(std::string name);
    void LoadLevel(int LevelID, GameMode mode, const CustomGird* grid);
    void LoadOnlineLevel(int length, int width, std::string chars, std::string words);
    void SetParametersForLoadingOnline();
    engine::Routine LoadInGameScene(int ID, GameMode mode);
    engine::Routine LoadInGameSceneForCustomChallenge(std::shared_ptr<const CustomGird> grid);
    engine::Routine LoadOnlineScene(int length, int width, std::string chars, std::string words);

    // Remote settings (game_manager_remote.cpp).
    void GetRemoteParameters();
    static void OnGotRemoteSettings(const std::optional<RemoteSettingsResponse>& response);

    void Awake() override;
    void Start() override;

private:
    void CopyFromRecord(const PlayerData& player);
    GameMode mode_ = GameMode::Career;
    bool duplicate_ = false;
};

// Decodes a picture file (within the image reader's limits) and registers it as the sprite `name`;
// false when the bytes are not a picture.
bool RegisterPictureSprite(const std::string& name, const platform::Bytes& bytes);

}  // namespace quabon
