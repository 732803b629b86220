/*
 * Checks how the game manager carries the player's profile between its fields, the local store and
 * a cloud record. Most tests put values in LocalStorageManager or on `game`, make one call, then
 * compare fields and stored keys, since a value can be right in one and stale in the other. The
 * store is reached through static calls, so the manager and the test see the same keys. The later
 * tests cover the avatar file, account deletion, the counter events, the language taken from the
 * locale and the screen factor.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <tuple>

#include "app/local_storage_manager.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "platform/image/image.h"
#include "engine/ui/screen.h"
#include "manager_fixture.h"

namespace {

using quabon::GameMode;
using quabon::LocalStorageManager;
using Profile = LoneManager;

// GetLocalData both reads and repairs: the three numbers that start at 1 are written back at once,
// so a later direct read of the store finds 1 instead of a missing key.
TEST_F(Profile, EmptyStoreReadsAsNoProgressAndWritesTheFloorsBack) {
    game->GetLocalData();
    EXPECT_EQ(game->Current_Level, 1);
    EXPECT_EQ(game->CurrentMilestoneIndex, 1);
    EXPECT_EQ(game->DailyChallengeLevelID, 1);
    EXPECT_EQ(game->coinsCount, 0);
    EXPECT_EQ(game->blueToken, 0);
    EXPECT_EQ(game->PlayerName, "");
    for (const char* key : {"Current_Level", "CurrentMilestoneIndex", "DailyChallengeLevelID"}) {
        EXPECT_TRUE(LocalStorageManager::HasKey(key)) << key;
        EXPECT_EQ(LocalStorageManager::GetInt(key), 1) << key;
    }
    // A missing coin count reads as 0, which is already its lowest value, so the read leaves no
    // key behind.
    EXPECT_FALSE(LocalStorageManager::HasKey("coinsCount"));
}

TEST_F(Profile, StoredLevelZeroReadsAsOneAndOnlyAStoredOneIsTheTutorialDone) {
    LocalStorageManager::SetInt("Current_Level", 0);
    // 2 instead of 0 shows that the flag is compared with 1: any test for "not zero" would take
    // this value as a finished tutorial.
    LocalStorageManager::SetInt("OnlineTutorial", 2);
    game->GetLocalData();
    EXPECT_EQ(game->Current_Level, 1);
    EXPECT_EQ(LocalStorageManager::GetInt("Current_Level"), 1);
    EXPECT_FALSE(game->OnlineTutorial);
    // The second read runs on the same manager, so it also shows that stored values replace what
    // the first read left in the fields.
    LocalStorageManager::SetInt("Current_Level", 7);
    LocalStorageManager::SetInt("OnlineTutorial", 1);
    game->GetLocalData();
    EXPECT_EQ(game->Current_Level, 7);
    EXPECT_TRUE(game->OnlineTutorial);
}

// Every key goes into its own field: the store holds a different value under each.
TEST_F(Profile, EveryStoredKeyIsReadIntoItsField) {
    // Some keys differ from their fields' names: LastTimeForDailyChallenge goes into LastTime
    // here, and among the numbers below AlienPerLevel goes into CollectedAliensInThisLevel and
    // StreakCount into playerStreakCount.
    const std::pair<const char*, const char*> texts[] = {
        {"TranslatorLanguage", "fr"}, {"LastTimeForDailyChallenge", "638000000000000000"}, {"PlayerName", "Ada"},
        {"PlayerImage", "SavedLocally"}, {"ImageURL", "url"}, {"PlayerFriends", "a;"}, {"PendingRequests", "b;"},
        {"SentRequests", "c;"}, {"ReceivedInvitation", "d-Bo-blue;"}, {"NotificationsToken", "token"},
        {"InvitationReponse", "no"}, {"PhotonID", "ph"}};
    // The values 11 to 27 follow the order of the fields compared below, so two swapped keys show
    // up as two numbers out of sequence. OnlineTutorial stands apart with 1, the value that reads
    // as true.
    const std::pair<const char*, int> numbers[] = {
        {"Current_Level", 11}, {"CollectedStars", 12}, {"PlayerXP", 13}, {"CollectedAliens", 14},
        {"CurrentMilestoneIndex", 15}, {"spinerCount", 16}, {"coinsCount", 17}, {"beesCount", 18},
        {"rocketsCount", 19}, {"pointerCount", 20}, {"hintsCount", 21}, {"DailyChallengeLevelID", 22},
        {"AlienPerLevel", 23}, {"BlueTokens", 24}, {"PurpleTokens", 25}, {"StreakCount", 26},
        {"PlayerCredit", 27}, {"OnlineTutorial", 1}};
    for (auto [key, value] : texts) LocalStorageManager::SetString(key, value);
    for (auto [key, value] : numbers) LocalStorageManager::SetInt(key, value);
    LocalStorageManager::SetInt("DailyLockInUtc", 1);  // the lock as stored, not one of the older form
    int raised = 0;
    // The event is static and the listener holds a reference to the local `raised`, so it must be
    // removed before the test returns; a later raise would otherwise write to a dead variable. The
    // pair of `this` and "coins" is what Remove finds it by.
    quabon::GameManagerScript::OnUpdateCoins.Add(this, "coins", [&] { ++raised; });
    game->GetLocalData();
    quabon::GameManagerScript::OnUpdateCoins.Remove(this, "coins");
    EXPECT_EQ(raised, 1) << "the counters redraw once the profile is read";

    const auto& g = *game;
    EXPECT_EQ(std::tie(g.TranslatorLanguage, g.LastTime, g.PlayerName, g.PlayerImage, g.ImageURL, g.PlayerFriends,
                       g.PendingRequests, g.SentRequests, g.ReceivedInvitation, g.NotificationsToken,
                       g.InvitationReponse, g.PhotonID),
              std::make_tuple("fr", "638000000000000000", "Ada", "SavedLocally", "url", "a;", "b;", "c;", "d-Bo-blue;",
                              "token", "no", "ph"));
    // The extra parentheses around each vector keep the preprocessor from taking the commas inside
    // the braces as separators between macro arguments.
    EXPECT_EQ((std::vector<int>{g.Current_Level, g.CollectedStars, g.PlayerXP, g.CollectedAliens, g.CurrentMilestoneIndex,
                                g.spinerCount, g.coinsCount, g.beesCount, g.rocketsCount, g.pointerCount, g.hintsCount,
                                g.DailyChallengeLevelID, g.CollectedAliensInThisLevel, g.blueToken, g.purpleToken,
                                g.playerStreakCount, g.PlayerCredit}),
              (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}));
    EXPECT_TRUE(g.OnlineTutorial);
}

// Numbers no play can reach (left by a damaged or hand-edited prefs.db) read as the nearest sound
// value, which also goes back to the store; sound values are kept as they are.
TEST_F(Profile, StoredNumbersOutsideTheirRangeReadAsTheNearestSoundValue) {
    // Each row names a key, the number stored under it, the number expected back and the field it
    // lands in. The floor is 1 for the two level numbers and 0 for the counters, and PlayerXP also
    // has a ceiling, kMaxPlayerCount. PlayerCredit may be negative: -20 stays -20. The lowest int
    // is written as -2147483647 - 1 because 2147483648 does not fit in an int.
    struct Case {
        const char* key;
        int stored;
        int read;
        int quabon::GameManagerScript::*member;
    } cases[] = {
        {"Current_Level", -5, 1, &quabon::GameManagerScript::Current_Level},
        {"coinsCount", -100, 0, &quabon::GameManagerScript::coinsCount},
        {"PlayerXP", -2147483647 - 1, 0, &quabon::GameManagerScript::PlayerXP},
        {"PlayerXP", 2147483647, quabon::kMaxPlayerCount, &quabon::GameManagerScript::PlayerXP},
        {"hintsCount", 3, 3, &quabon::GameManagerScript::hintsCount},
        {"BlueTokens", -1, 0, &quabon::GameManagerScript::blueToken},
        {"DailyChallengeLevelID", -7, 1, &quabon::GameManagerScript::DailyChallengeLevelID},
        {"PlayerCredit", -20, -20, &quabon::GameManagerScript::PlayerCredit},
    };
    // The rows share one manager and one store, so a row starts with what earlier rows left; each
    // sets its own key again before reading, which is why PlayerXP can appear twice.
    for (const Case& c : cases) {
        LocalStorageManager::SetInt(c.key, c.stored);
        game->GetLocalData();
        EXPECT_EQ(game.get()->*c.member, c.read) << c.key << " " << c.stored;
        // The store must hold the corrected number too, or the bad one would come back at the next
        // read.
        EXPECT_EQ(LocalStorageManager::GetInt(c.key), c.read) << c.key << " " << c.stored;
    }
}

// With no second argument, GetDataFromCloud drops the saved squares of both modes. A default
// PlayerData brings 50 coins and one blue token, and these reach the store as well as the fields.
TEST_F(Profile, ANewRecordClearsSavedProgressButKeepsThePicture) {
    game->PlayerImage = "SavedLocally";
    LocalStorageManager::SetString("SavedCareer", "1-1-C,");
    LocalStorageManager::SetString("SavedDaily", "2-1-A,");
    game->GetDataFromCloud(quabon::PlayerData{});
    EXPECT_FALSE(LocalStorageManager::HasKey("SavedCareer"));
    EXPECT_FALSE(LocalStorageManager::HasKey("SavedDaily"));
    EXPECT_EQ(game->PlayerImage, "SavedLocally");
    EXPECT_EQ(game->coinsCount, 50);
    EXPECT_EQ(game->blueToken, 1);
    EXPECT_EQ(LocalStorageManager::GetInt("coinsCount"), 50);
}

// The player's own record at start-up keeps the progress of a level that is still current.
struct KeepCase {
    // The levels in the incoming record, set against a manager that stands at career level 4 and
    // daily level 9.
    int record_level, record_daily;
    bool career_kept, daily_kept;
};
class OwnRecord : public LoneManager, public ::testing::WithParamInterface<KeepCase> {};

// Career and daily progress are judged apart: a record of {5, 9} clears the career squares, as 5
// is not 4, and keeps the daily ones. The levels have to be compared before the record overwrites
// them, because afterwards both sides would be equal and nothing would be cleared.
TEST_P(OwnRecord, KeepsSavedProgressOnlyForTheSameLevels) {
    const KeepCase& c = GetParam();
    game->Current_Level = 4;
    game->DailyChallengeLevelID = 9;
    LocalStorageManager::SetString("SavedCareer", "1-1-C,");
    LocalStorageManager::SetString("SavedDaily", "2-1-A,");
    quabon::PlayerData record;
    record.Current_Level = c.record_level;
    record.DailyChallengeLevelID = c.record_daily;
    game->GetDataFromCloud(record, quabon::SavedProgress::KeepForSameLevels);
    EXPECT_EQ(LocalStorageManager::GetString("SavedCareer"), c.career_kept ? "1-1-C," : "");
    EXPECT_EQ(LocalStorageManager::GetString("SavedDaily"), c.daily_kept ? "2-1-A," : "");
    EXPECT_EQ(game->Current_Level, c.record_level);
}

INSTANTIATE_TEST_SUITE_P(Levels, OwnRecord,
                         ::testing::Values(KeepCase{4, 9, true, true}, KeepCase{5, 9, false, true},
                                           KeepCase{4, 10, true, false}, KeepCase{6, 1, false, false}));

struct SquareCase {
    GameMode mode;
    bool played_before;
    const char* key;  // where the entry lands; null: nowhere
};
class SolvedSquares : public LoneManager, public ::testing::WithParamInterface<SquareCase> {};

// The entry is built from the numbers in the object names: "Row 3", "Cell 12" and "E" become
// "3-12-E,". It goes after what is stored, so "1-1-C," grows to "1-1-C,3-12-E,".
TEST_P(SolvedSquares, AppendOnlyForFirstCareerPlaysAndDailyLevels) {
    const SquareCase& c = GetParam();
    game->SetMode(c.mode);
    game->IsPlayedBefore = c.played_before;
    LocalStorageManager::SetString("SavedCareer", "1-1-C,");
    game->SaveSolvedSquares("Row 3", "Cell 12", "E");
    std::string career = LocalStorageManager::GetString("SavedCareer");
    std::string daily = LocalStorageManager::GetString("SavedDaily");
    // The key is null for modes that store nothing, so it is tested first; building a std::string
    // from a null pointer is undefined.
    if (c.key && std::string(c.key) == "SavedCareer") {
        EXPECT_EQ(career, "1-1-C,3-12-E,");
    } else {
        EXPECT_EQ(career, "1-1-C,");
    }
    EXPECT_EQ(daily, c.key && std::string(c.key) == "SavedDaily" ? "3-12-E," : "");
    // A level with no saved cells has progress only where progress is kept.
    LocalStorageManager::SetString("SavedCareer", "");
    LocalStorageManager::SetString("SavedDaily", "");
    // With both entries empty the answer is false for the rows that have a key, such as a first
    // career play, and true for those without one, such as Online.
    EXPECT_EQ(game->IsLevelHasProgress(), !c.key);
}

INSTANTIATE_TEST_SUITE_P(Modes, SolvedSquares,
                         ::testing::Values(SquareCase{GameMode::Career, false, "SavedCareer"},
                                           SquareCase{GameMode::Career, true, nullptr},
                                           SquareCase{GameMode::DailyChallenge, false, "SavedDaily"},
                                           SquareCase{GameMode::Online, false, nullptr},
                                           SquareCase{GameMode::CustomBuilt, false, nullptr}));

// Four bytes are enough to be written to disk but not to be decoded, which separates saving from
// loading: the save marks the picture, the load still returns false.
TEST_F(Profile, AvatarGoesInsideTheDataFolderAndCountsOnlyOnceWritten) {
    const platform::Bytes png = {0x89, 'P', 'N', 'G'};
    game->SavePlayerImage(png);
    EXPECT_EQ(game->PlayerImage, "SavedLocally");
    EXPECT_TRUE(std::filesystem::exists(dir / "User.png"));
    // Joining folder and name without a separator would put the file beside the folder, as in
    // "dataUser.png" for a folder "data".
    EXPECT_FALSE(std::filesystem::exists(dir.path().string() + "User.png"));
    EXPECT_EQ(LocalStorageManager::GetString("PlayerImage"), "SavedLocally");
    // Not a picture the decoder accepts: not loaded, nothing put on the image.
    EXPECT_FALSE(game->PlayerImageIsLoaded(nullptr));
}

// The "SavedLocally" mark may be set only after the write succeeds; set earlier, it would point to
// a file that is not there, in the field and in the store.
TEST_F(Profile, AFailedAvatarWriteLeavesThePictureUnsaved) {
    std::filesystem::create_directories(dir / "User.png");  // a folder where the file would go
    game->SavePlayerImage({1, 2, 3});
    EXPECT_EQ(game->PlayerImage, "");
    EXPECT_FALSE(LocalStorageManager::HasKey("PlayerImage"));
}

TEST_F(Profile, ASavedPictureIsPutOnTheImageWithItsBytesKept) {
    // Four bytes a pixel make 24 for 3 by 2. The sides differ so that a swapped width and height
    // would fail the size check below.
    platform::Image picture{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 200)};
    const platform::Bytes png = *platform::encode_png(picture);
    game->SavePlayerImage(png);
    auto image = engine::GameObject::Create("Avatar")->AddComponent<ui::Image>();
    ASSERT_TRUE(game->PlayerImageIsLoaded(image.get()));
    // PlayerSprite keeps the encoded PNG bytes, not the decoded pixels.
    EXPECT_EQ(game->PlayerSprite, png);
    ASSERT_FALSE(image->sprite().empty());
    // The image holds only a name for its sprite; the decoded picture is found in Resources under
    // that name.
    auto sprite = engine::Resources::Load<platform::Sprite>(image->sprite().name);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(std::tie(sprite->width, sprite->height), std::make_tuple(3, 2));
    EXPECT_EQ(std::tie(sprite->pivot_x, sprite->pivot_y), std::make_tuple(0.f, 0.f));
}

// The mark alone is not enough: without User.png the load returns false, and it does so before it
// needs the image, which is null here.
TEST_F(Profile, MarkedPictureWithoutItsFileIsNotLoaded) {
    game->PlayerImage = "SavedLocally";
    EXPECT_FALSE(game->PlayerImageIsLoaded(nullptr));
}

// Deletion changes the store and leaves the running manager alone, so the field still says 500
// while the key says 50. Saved squares also stay.
TEST_F(Profile, AccountDeletionWritesANewRecordsValuesAndTouchesNothingElse) {
    game->coinsCount = 500;
    game->PlayerImage = "SavedLocally";
    // Puts 500 coins and the picture's mark in the store first, so that the 50 and the empty
    // string found later can only come from the deletion.
    game->SaveDataLocally();
    LocalStorageManager::SetString("SavedCareer", "1-1-C,");
    game->DeletePlayerAccount();
    EXPECT_EQ(LocalStorageManager::GetInt("coinsCount"), 50);
    EXPECT_EQ(LocalStorageManager::GetInt("BlueTokens"), 1);
    EXPECT_EQ(LocalStorageManager::GetString("PlayerImage"), "");
    EXPECT_EQ(LocalStorageManager::GetString("SavedCareer"), "1-1-C,");
    EXPECT_EQ(game->coinsCount, 500);
}

TEST_F(Profile, SmallOperations) {
    // Five letters give 3 minutes and eight give 6, two fewer than the letters; 0, 4 and 9 fall
    // outside that range and get 2.
    for (auto [letters, minutes] : {std::pair{0, 2}, {4, 2}, {5, 3}, {8, 6}, {9, 2}}) {
        game->OnlineLevelLettersCount = letters;
        EXPECT_EQ(game->GetOnlineMissionTime(), minutes) << letters;
    }
    // The counters' screens hear of a change through these two events.
    int seen = -1, refreshes = 0;
    // `seen` starts at -1, which no spin count here equals, so the 3 must have come through the
    // event. Both listeners refer to locals and are removed before the checks.
    quabon::GameManagerScript::OnSpinValueChanged.Add(this, "spin", [&](int count) { seen = count; });
    quabon::GameManagerScript::OnUpdateCoins.Add(this, "coins", [&] { ++refreshes; });
    game->spinerCount = 3;
    game->SetSpin();
    game->RefreshCoinsTexts();
    quabon::GameManagerScript::OnSpinValueChanged.Remove(this, "spin");
    quabon::GameManagerScript::OnUpdateCoins.Remove(this, "coins");
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(refreshes, 1);
}

// The device's language, when nothing is stored; once written, the stored language wins.
struct LanguageCase {
    const char* locale;
    const char* app_lang;
};
// Sets the locale through LC_ALL for one test at a time. The environment belongs to the whole
// process, so the earlier value is kept and put back for the tests that follow.
class DeviceLanguage : public LoneManager, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        const char* saved = std::getenv("LC_ALL");
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv.
        saved_ = saved ? std::optional<std::string>(saved) : std::nullopt;
        setenv("LC_ALL", GetParam().locale, 1);
    }
    void TearDown() override {
        // A variable that was not set before is removed, not set to an empty string, which would
        // be a different state.
        if (saved_) setenv("LC_ALL", saved_->c_str(), 1);
        else unsetenv("LC_ALL");
    }
    std::optional<std::string> saved_;
};

// Detecting the language fills appLang but writes no key, so the choice is not fixed until
// SetAppLang is called; from then on "tr" wins over the locale.
TEST_P(DeviceLanguage, GivesTheAppLanguage) {
    EXPECT_EQ(game->AppLang(), GetParam().app_lang);
    EXPECT_EQ(game->appLang, GetParam().app_lang);
    EXPECT_FALSE(LocalStorageManager::HasKey("AppLang"));
    game->SetAppLang("tr");
    EXPECT_EQ(game->AppLang(), "tr");
}

// Only the language part counts: pt_BR gives "pt". Japanese and Italian, which the game does not
// offer, fall back to "en".
INSTANTIATE_TEST_SUITE_P(Locales, DeviceLanguage,
                         ::testing::Values(LanguageCase{"ar_EG.UTF-8", "ar"}, LanguageCase{"fr_FR.UTF-8", "fr"},
                                           LanguageCase{"de_DE.UTF-8", "de"}, LanguageCase{"pt_BR.UTF-8", "pt"},
                                           LanguageCase{"es_ES.UTF-8", "es"}, LanguageCase{"tr_TR.UTF-8", "tr"},
                                           LanguageCase{"en_GB.UTF-8", "en"}, LanguageCase{"ja_JP.UTF-8", "en"},
                                           LanguageCase{"it_IT.UTF-8", "en"}));

TEST_F(Profile, ScreenFactor) {
    // The factors fit the screen's height over width measured against 1920 over 1080: 2400/1080 is
    // 1.25 times that. For 1920 by 1080 the same quotient is about 0.316, and the expected 3.16 is
    // its inverse, so the factor does not drop below 1 in these cases.
    for (auto [w, h, factor] : {std::tuple{1080.f, 1920.f, 1.0f}, {1080.f, 2400.f, 1.25f}, {1920.f, 1080.f, 3.16f}}) {
        ui::Screen::SetSize(w, h);
        EXPECT_NEAR(game->GetFactor(), factor, 0.01f) << w << "x" << h;
    }
    // The screen size is static and outlives the test, so a fixed size is set again for whatever
    // runs next.
    ui::Screen::SetSize(1920, 3416);
}

}  // namespace
