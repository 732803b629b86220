/*
 * Starts the whole game on a temporary data folder and checks where it lands and what it
 * remembers. Many tests run it twice on the same folder: the first run changes and saves the
 * profile, then ends, and the second must bring it back from the local store or the cloud record.
 * Others start it offline, with a damaged store or with a second manager. RunUntil pumps frames
 * until a condition holds, and with one that never holds it simply lets time pass for cloud reads
 * and writes. The last part checks how a start seeds the random numbers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/game_manager_script.h"
#include "app/level_manager_script.h"
#include "app/local_storage_manager.h"
#include "app/ui_loading.h"
#include "career/career_levels_manager.h"
#include "crossword/grid_ui_script.h"
#include "crossword/reward_popups_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/random.h"
#include "game_fixture.h"
#include "platform/storage/key_value_store.h"
#include "social/firebase_script.h"

namespace {

using quabon::GameManagerScript;
using quabon::LevelManagerScript;
using quabon::FirebaseScript;

// Waits for words in the grid and not just for the scene, since the manager and its grid can exist
// before the level is built. The checks go from left to right, so it can be polled from the first
// frame on.
bool InGameWithLevel() {
    return LevelManagerScript::Instance && LevelManagerScript::Instance->Grid &&
           LevelManagerScript::Instance->Grid->numberOfWordsInTheGrid > 0;
}

// The presence of the UI_Manager object stands for the main scene being loaded.
bool OnMainScene() { return static_cast<bool>(engine::GameObject::Find("UI_Manager")); }

class StartUp : public ::testing::Test {
protected:
    // The index is static and survives from one test to the next in the same process, while the
    // first test expects it to count from 0 to 2.
    void SetUp() override { quabon::Reward_Popups_Manager::Popup_Index = 0; }
    TempDir dir;
};

TEST_F(StartUp, FreshDataFolderGoesStraightIntoCareerLevelOne) {
    GameRun run(dir.path());
    run.Start();
    ASSERT_TRUE(run.RunUntil(InGameWithLevel));
    EXPECT_EQ(run.scenes, (std::vector<std::string>{"FirstScene", "LoadingScene", "InGame"}));
    // The grid's size is compared with the level's own data, so the test still holds when that
    // level is redesigned.
    const auto* level1 = quabon::CareerLevelsManager::Instance->GetCareerLevelByID(1);
    ASSERT_NE(level1, nullptr);
    auto grid = LevelManagerScript::Instance->Grid;
    EXPECT_EQ(grid->length, level1->GridLength);
    EXPECT_EQ(grid->width, level1->GridWidth);
    EXPECT_EQ(quabon::Reward_Popups_Manager::Popup_Index, 2);
    EXPECT_EQ(GameManagerScript::Instance->Mode(), quabon::GameMode::Career);
    EXPECT_EQ(GameManagerScript::Instance->coinsCount, 50);  // a new player's record
    // The settings keys start switched on.
    EXPECT_EQ(quabon::LocalStorageManager::GetInt("Sound_Enable"), 1);
    EXPECT_EQ(quabon::LocalStorageManager::GetInt("Music_Enable"), 1);
    // The splash's FireGame lingers a second after "LoadingScene", then goes.
    run.runner->RunSeconds(1.2);
    EXPECT_FALSE(engine::GameObject::Find("FireGame"));
}

// Up to level 5 a returning player goes straight back into the level; above it, to the main scene.
TEST_F(StartUp, ReturningPlayerAboveLevelFiveOpensMainSceneWithMainMusic) {
    // The two sides of the limit: 5 must open the level again, 6 must open the main scene.
    for (int level : {5, 6}) {
        SCOPED_TRACE(level);
        // A folder for each level, so the second round doesn't begin with the profile of the
        // first.
        TempDir folder;
        {
            // The inner scope ends this run before the next one opens the same folder.
            GameRun first(folder.path());
            first.Start();
            ASSERT_TRUE(first.RunUntil(InGameWithLevel));
            GameManagerScript::Instance->Current_Level = level;
            GameManagerScript::Instance->SaveDataLocally();
            first.RunUntil([] { return false; }, 30);  // lets the cloud write land
        }
        GameRun second(folder.path());
        second.Start();
        if (level == 5) {
            ASSERT_TRUE(second.RunUntil(InGameWithLevel));
            EXPECT_EQ(second.scenes, (std::vector<std::string>{"FirstScene", "LoadingScene", "InGame"}));
            EXPECT_EQ(LevelManagerScript::Instance->Grid->length,
                      quabon::CareerLevelsManager::Instance->GetCareerLevelByID(5)->GridLength);
            // The music and overlay checks below belong to the main scene only.
            continue;
        }
        ASSERT_TRUE(second.RunUntil(OnMainScene));
        EXPECT_EQ(second.scenes, (std::vector<std::string>{"FirstScene", "LoadingScene", "MainScene"}));
        bool main_music = false;
        // Looks for a play event on the music source, so the same clip played elsewhere wouldn't
        // count.
        for (const auto& e : second.audio().events())
            if (e.kind == platform::AudioEvent::Kind::Play && e.source == "music" && e.clip == "MainTitle") main_music = true;
        EXPECT_TRUE(main_music);
        // The loading overlay must be gone, or it would cover the menu.
        EXPECT_FALSE(GameManagerScript::Instance->Loader->LoadingPlanets->activeSelf());
    }
}

TEST_F(StartUp, ProfileSurvivesARestartKeyByKey) {
    // Holds what the second run must show. It is filled from the first run and then corrected for
    // the fields that change after saving.
    quabon::PlayerData distinct;
    {
        GameRun first(dir.path());
        first.Start();
        ASSERT_TRUE(first.RunUntil(InGameWithLevel));
        auto game = GameManagerScript::Instance;
        game->TranslatorLanguage = "fr";
        game->Current_Level = 8;
        game->CollectedStars = 4;
        game->PlayerXP = 2;
        game->CollectedAliens = 9;
        game->CurrentMilestoneIndex = 5;
        // Some members are stored under other names: this one as LastTimeForDailyChallenge,
        // CollectedAliensInThisLevel as AlienPerLevel and blueToken as BlueTokens. The direct
        // reads below pin those keys, since renaming one would lose the values of existing
        // players.
        game->LastTime = "2024-05-01 10:00:00";
        game->spinerCount = 7;
        game->coinsCount = 321;
        game->beesCount = 1;
        game->rocketsCount = 2;
        game->pointerCount = 3;
        game->hintsCount = 4;
        game->DailyChallengeLevelID = 12;
        game->CollectedAliensInThisLevel = 2;
        game->blueToken = 5;
        game->purpleToken = 6;
        game->playerStreakCount = 8;
        game->PlayerName = "Ada";
        game->PlayerCredit = 77;
        game->PlayerFriends = "a;b;";
        game->PendingRequests = "c;";
        game->SentRequests = "d;";
        game->ReceivedInvitation = "x-Bo-blue;";
        game->InvitationReponse = "no";
        game->PhotonID = "ph1";
        game->OnlineTutorial = true;
        game->SaveDataLocally();
        // Taken before further frames run, because the listeners empty the invitation and the
        // answer soon after the save.
        distinct = game->MakePlayerData();
        // The keys as another reader of prefs.db sees them, before the own-record listeners hand
        // the invitation and the answer on.
        auto store = platform::KeyValueStore::open(dir / "prefs.db");
        ASSERT_TRUE(store);
        EXPECT_EQ((*store)->get_string("TranslatorLanguage"), "fr");
        EXPECT_EQ((*store)->get_int("Current_Level"), 8);
        EXPECT_EQ((*store)->get_string("LastTimeForDailyChallenge"), "2024-05-01 10:00:00");
        EXPECT_EQ((*store)->get_int("coinsCount"), 321);
        EXPECT_EQ((*store)->get_int("AlienPerLevel"), 2);
        EXPECT_EQ((*store)->get_int("BlueTokens"), 5);
        EXPECT_EQ((*store)->get_int("PurpleTokens"), 6);
        EXPECT_EQ((*store)->get_int("StreakCount"), 8);
        EXPECT_EQ((*store)->get_string("ReceivedInvitation"), "x-Bo-blue;");
        EXPECT_EQ((*store)->get_string("InvitationReponse"), "no");
        EXPECT_EQ((*store)->get_int("OnlineTutorial"), 1);
        // Closes this extra connection before the game goes on writing to the same file.
        store->reset();
        first.RunUntil([] { return false; }, 30);
    }
    // The own-record listeners handed the invitation and the answer on and emptied them; the push
    // token arrived and was stored.
    distinct.ReceivedInvitation = "";
    distinct.InvitationReponse = "";
    {
        auto store = platform::KeyValueStore::open(dir / "prefs.db");
        ASSERT_TRUE(store);
        EXPECT_EQ((*store)->get_string("ReceivedInvitation"), "");
        // The token's value isn't known in advance, so it is copied from the store after checking
        // that it isn't empty. The final comparison then shows that it, too, survives the restart.
        distinct.NotificationsToken = (*store)->get_string("NotificationsToken");
        EXPECT_FALSE(distinct.NotificationsToken.empty());
    }
    GameRun second(dir.path());
    second.Start();
    ASSERT_TRUE(second.RunUntil(OnMainScene));
    // Comparing the written JSON covers the whole record at once and shows the differing field
    // when it fails.
    EXPECT_EQ(platform::json::write(GameManagerScript::Instance->MakePlayerData()), platform::json::write(distinct));
}

TEST_F(StartUp, ProgressSavedOfflineIsNotRolledBackByTheOlderCloudRecord) {
    {
        GameRun first(dir.path());
        first.Start();
        ASSERT_TRUE(first.RunUntil(InGameWithLevel));
        // Without this wait the cloud would hold no older record, and there would be nothing that
        // could roll the progress back.
        first.RunUntil([] { return false; }, 30);  // the new player's record reaches the cloud
        // Goes offline before the change, so level 9 and 444 coins reach only the local store and
        // the cloud keeps the new player's values.
        platform::NetworkStatus::shared().set_offline(true);
        GameManagerScript::Instance->Current_Level = 9;
        GameManagerScript::Instance->coinsCount = 444;
        GameManagerScript::Instance->SaveDataLocally();
        // Back online before the second start, because the status is shared by the process. No
        // frames run between this and the end of the first run.
        platform::NetworkStatus::shared().set_offline(false);
    }
    GameRun second(dir.path());
    second.Start();
    ASSERT_TRUE(second.RunUntil(OnMainScene));
    // Checking right after the scene opens would be too early: the older record may arrive later
    // and must still not win.
    second.RunUntil([] { return false; }, 120);  // the cloud record has been read meanwhile
    EXPECT_EQ(GameManagerScript::Instance->Current_Level, 9);
    EXPECT_EQ(GameManagerScript::Instance->coinsCount, 444);
    EXPECT_EQ(quabon::LocalStorageManager::GetInt("Current_Level"), 9);
}

// A damaged prefs.db no longer stops the game: it is kept aside, the log says so, and the player's
// own cloud record brings the profile back.
TEST_F(StartUp, ADamagedStoreIsKeptAsideAndTheCloudRecordBringsTheProfileBack) {
    {
        GameRun first(dir.path());
        first.Start();
        ASSERT_TRUE(first.RunUntil(InGameWithLevel));
        GameManagerScript::Instance->Current_Level = 8;
        GameManagerScript::Instance->coinsCount = 321;
        GameManagerScript::Instance->SaveDataLocally();
        // The cloud has to receive level 8 and the 321 coins, as it is the only copy left once the
        // file is destroyed.
        first.RunUntil([] { return false; }, 30);
    }
    // The -wal and -shm files are SQLite's companions to the database. They go too, so that
    // nothing of the old content remains beside the text written next.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(dir.path().string() + "/prefs.db" + suffix);
    std::ofstream(dir / "prefs.db") << "this is not a database\n";

    std::vector<std::string> warnings;
    // The sink refers to the local list, so it must be removed before the list goes out of scope.
    int sink = engine::Log::add_sink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
    });
    GameRun second(dir.path());
    second.Start();
    // Accepts either scene, because the start may get that far before the cloud record has
    // restored the level.
    bool reached = second.RunUntil([] { return InGameWithLevel() || OnMainScene(); });
    bool restored = second.RunUntil([] { return GameManagerScript::Instance->Current_Level == 8; }, 600);
    // Removed before the first ASSERT, which could otherwise leave the test with the sink still
    // registered. That is why the results are kept in variables until here.
    engine::Log::remove_sink(sink);
    ASSERT_TRUE(reached);
    EXPECT_TRUE(restored);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db.damaged-1"));
    EXPECT_EQ(GameManagerScript::Instance->Current_Level, 8);
    EXPECT_EQ(GameManagerScript::Instance->coinsCount, 321);
    bool said = false;
    for (const std::string& w : warnings) said = said || w.find("the saved profile was damaged and is kept as prefs.db.damaged-1") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(StartUp, ASecondGameManagerDestroysItsOwnObject) {
    GameRun run(dir.path());
    run.Start();
    ASSERT_TRUE(run.RunUntil(InGameWithLevel));
    auto first = GameManagerScript::Instance;
    // A value no start would produce, so a manager that had been replaced or loaded again would
    // show.
    first->coinsCount = 999;
    auto newcomer = engine::GameObject::Create("SecondManager");
    newcomer->AddComponent<GameManagerScript>();
    run.runner->RunFrames(2);
    // The handle turns false once its object is destroyed, which the two frames above allow for.
    EXPECT_FALSE(newcomer);
    EXPECT_EQ(GameManagerScript::Instance, first);
    EXPECT_EQ(first->coinsCount, 999);
}

TEST_F(StartUp, OfflineFirstStartStaysOnTheRetryPopupUntilTheConnectionReturns) {
    GameRun run(dir.path());
    // Set after the run is created and before Start, so the first sign-in attempt already finds no
    // connection.
    platform::NetworkStatus::shared().set_offline(true);
    run.Start();
    // Past both start-up time-outs: a new player has no profile to play with, so the popup stays.
    run.RunUntil([] { return false; }, 60 * 25);
    // The outcome is collected while still offline and checked only after the connection is back.
    // A failing check then can't leave the shared status offline for later tests.
    bool left_loading = InGameWithLevel() || OnMainScene();
    bool popup = FirebaseScript::Instance && FirebaseScript::Instance->RetryPopupShown() &&
                 FirebaseScript::Instance->FixInternetLayer->gameObject()->activeSelf();
    bool signed_in = FirebaseScript::Instance && !FirebaseScript::Instance->FirebaseID.empty();
    std::vector<std::string> scenes = run.scenes;
    // Presses retry without a connection. The attempt has to stay pending and succeed by itself
    // once the network returns, since the button isn't pressed again.
    if (FirebaseScript::Instance) FirebaseScript::Instance->Retry->onClick().Invoke();
    run.RunUntil([] { return false; }, 60 * 2);  // still offline: the retry waits
    bool waited = FirebaseScript::Instance && FirebaseScript::Instance->FirebaseID.empty() && !InGameWithLevel();
    platform::NetworkStatus::shared().set_offline(false);
    EXPECT_FALSE(left_loading);
    EXPECT_TRUE(popup);
    EXPECT_FALSE(signed_in);
    EXPECT_EQ(scenes, (std::vector<std::string>{"FirstScene", "LoadingScene"}));
    EXPECT_TRUE(waited);

    // Nothing but the restored connection leads from here into the level.
    ASSERT_TRUE(run.RunUntil(InGameWithLevel));
    EXPECT_FALSE(FirebaseScript::Instance->FirebaseID.empty());
    EXPECT_EQ(GameManagerScript::Instance->coinsCount, 50);
    EXPECT_EQ(GameManagerScript::Instance->Current_Level, 1);
    run.runner->RunFrames(30);
    EXPECT_FALSE(FirebaseScript::Instance->FixInternetLayer->gameObject()->activeSelf())
        << "the retry popup must not cover the first level";
}

TEST_F(StartUp, OverlayBarGrowsEachFrameUntilTheSceneIsLoaded) {
    GameRun run(dir.path());
    run.Start();
    ASSERT_TRUE(run.RunUntil(InGameWithLevel));
    // Stretches the load so that the bar can be observed on its way; with a quick load the scene
    // could be there before the tenth frame.
    engine::SceneManager::SetAsyncLoadFrames(40);
    auto loader = GameManagerScript::Instance->Loader;
    loader->LoadSuitableScene("MainScene");
    run.runner->RunFrames(10);
    // Ten frames give 0.35, or 0.035 a frame on average. At that pace thirty would come to 1.05,
    // yet the bar has to stop at exactly 1.
    EXPECT_NEAR(loader->loadingBar->fillAmount(), 0.35f, 1e-4);
    EXPECT_TRUE(loader->LoadingPlanets->activeSelf());
    run.runner->RunFrames(20);
    EXPECT_FLOAT_EQ(loader->loadingBar->fillAmount(), 1.0f);
    // The setting is static, so leaving it at 40 would slow the loads of later tests.
    engine::SceneManager::SetAsyncLoadFrames(3);
    ASSERT_TRUE(run.RunUntil(OnMainScene));
    run.runner->RunFrames(2);
    // The bar is emptied along with hiding the overlay, so the next load starts from zero.
    EXPECT_FLOAT_EQ(loader->loadingBar->fillAmount(), 0.0f);
    EXPECT_FALSE(loader->LoadingPlanets->activeSelf());
}

}  // namespace

namespace {

// Eight numbers out of a million make a chance match between two differently seeded sequences
// practically impossible. Drawing them also moves the shared generator on.
std::vector<int> Draws() {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(engine::Random::Range(0, 1000000));
    return out;
}

// The numbers the game draws after a start of the program on a fresh folder.
std::vector<int> DrawsAfterAStart() {
    // Declared before the session and therefore removed after it, so the folder exists for as long
    // as the session may use it.
    TempDir dir;
    quabon::GameSession::Options options;
    options.data_dir = dir.path();
    options.cloud_backend = "local";
    options.seed_random = true;  // as the program starts
    auto session = quabon::GameSession::Open(options);
    EXPECT_TRUE(session) << (session ? "" : session.error().message);
    // Drawn while the session is still open, straight after its start.
    return Draws();
}

// Every start draws its own levels, backgrounds, names and room names; a run given the setting
// "random_seed" draws the same again.
TEST(RandomNumbers, EachStartDrawsItsOwnUnlessTheSeedIsSet) {
    // The same state is set before each start. If a start didn't seed the generator itself, the
    // sequences would come out equal and the two checks below would fail.
    engine::Random::InitState(12345);
    const std::vector<int> fixed = Draws();
    engine::Random::InitState(12345);
    const std::vector<int> first = DrawsAfterAStart();
    engine::Random::InitState(12345);
    const std::vector<int> second = DrawsAfterAStart();
    EXPECT_NE(first, fixed) << "a start does not go on from a fixed seed";
    EXPECT_NE(first, second) << "two starts draw differently";

    // The setting is read from the environment at each start, so it has to be in place before the
    // session opens.
    setenv("QUABON_SETTING_RANDOM_SEED", "42", 1);
    const std::vector<int> seeded = DrawsAfterAStart();
    // Moves the generator on, so equal results can't come from it merely standing where it was.
    engine::Random::Range(0, 5);  // whatever ran in between
    const std::vector<int> again = DrawsAfterAStart();
    // The environment belongs to the whole process; left set, it would fix the numbers of later
    // starts.
    unsetenv("QUABON_SETTING_RANDOM_SEED");
    EXPECT_EQ(seeded, again);
    // Seeding directly with 42 must give the same eight numbers, which also shows that the start
    // itself draws none after seeding.
    engine::Random::InitState(42);
    EXPECT_EQ(seeded, Draws());
}

}  // namespace
