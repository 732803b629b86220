// Start-up, scene changes under the overlay and the level launchers.
#include <memory>

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/level_manager_script.h"
#include "app/ui_loading.h"
#include "career/career_missions.h"
#include "crossword/custom_gird.h"
#include "daily/daily_challenge_mile_stones.h"
#include "daily/daily_challenge_missions.h"
#include "online/online_missions.h"
#include "rewards/ad_manager.h"
#include "social/facebook_manager_script.h"
#include "social/firebase_script.h"

namespace quabon {

void GameManagerScript::InitilizeGame() {
    DailyChallengeMissions::InitilizeDailyChallenge();
    CareerMissions::InitilizeCareer();
    OnlineMissions::InitilizeOnline();
    DailyChallengeMileStones::InitilizeDailyChallengeRewards();
    if (AudioManagerScript::Instance) AudioManagerScript::Instance->InitalizeAudio();
    // These values are assigned before GetRemoteParameters, so anything it sets is not overwritten
    // here.
    DailyChallengeUnlockLevel = 10;
    OnlineUnlockLevel = 7;
    Notification_1 = 5;
    Notification_2 = 10;
    GetRemoteParameters();
    if (FirebaseScript::Instance) FirebaseScript::Instance->InitFirebase();
    ADManager::InitAds();
    if (FacebookManagerScript::Instance) FacebookManagerScript::Instance->Initialize();
    // Removing before adding leaves one subscription however often the game is initialised.
    FacebookManagerScript::OnFriendsListLoaded.Remove(this, &GameManagerScript::FillFriendsList);
    FacebookManagerScript::OnFriendsListLoaded.Add(this, &GameManagerScript::FillFriendsList);
}

// The name is taken by value because the routine suspends before using it, and a reference could
// be dead by then. Without a Loader no scene change is started.
engine::Routine GameManagerScript::LoadScene(std::string name) {
    co_await engine::NextFrame{};
    if (Loader) Loader->LoadSuitableScene(name);
}

// Two routines share the work: one starts the scene change, the other waits for IsGameSceneLoaded
// and then fills the level. LevelID is not used for a custom level, and grid is used for nothing
// else.
void GameManagerScript::LoadLevel(int LevelID, GameMode mode, const CustomGird* grid) {
    mode_ = mode;
    // The level waits for the scene about to load, not for a play scene already shown.
    IsGameSceneLoaded = false;
    StartRoutine(LoadScene("InGame"));
    if (mode == GameMode::CustomBuilt) {
        // The launch routine outlives the caller's record: keep a copy.
        StartRoutine(LoadInGameSceneForCustomChallenge(grid ? std::make_shared<const CustomGird>(*grid) : nullptr));
    } else {
        StartRoutine(LoadInGameScene(LevelID, mode));
    }
}

// Works like LoadLevel but with its own scene. The strings are moved into the routine, which keeps
// them while it waits.
void GameManagerScript::LoadOnlineLevel(int length, int width, std::string chars, std::string words) {
    mode_ = GameMode::Online;
    IsGameSceneLoaded = false;
    StartRoutine(LoadScene("Online"));
    StartRoutine(LoadOnlineScene(length, width, std::move(chars), std::move(words)));
}

void GameManagerScript::SetParametersForLoadingOnline() { mode_ = GameMode::Online; }

engine::Routine GameManagerScript::LoadInGameScene(int ID, GameMode mode) {
    while (!IsGameSceneLoaded) co_await engine::NextFrame{};
    // The level manager is looked up only after the wait, when the new scene has reported itself
    // loaded.
    if (!LevelManagerScript::Instance) co_return;
    if (mode == GameMode::DailyChallenge) {
        LevelManagerScript::Instance->LoadDailyChallengeLevel(ID);
    } else if (mode == GameMode::Career) {
        // Any mode other than these two loads nothing here.
        LevelManagerScript::Instance->LoadCareerLevel(ID);
    }
}

engine::Routine GameManagerScript::LoadInGameSceneForCustomChallenge(std::shared_ptr<const CustomGird> grid) {
    while (!IsGameSceneLoaded) co_await engine::NextFrame{};
    // With a null grid the scene still changes, but no level is loaded into it.
    if (LevelManagerScript::Instance && grid) LevelManagerScript::Instance->LoadCustomLevel(*grid);
}

engine::Routine GameManagerScript::LoadOnlineScene(int length, int width, std::string chars, std::string words) {
    while (!IsGameSceneLoaded) co_await engine::NextFrame{};
    // The routine owns both strings, so they are still valid however many frames the scene took.
    if (LevelManagerScript::Instance) LevelManagerScript::Instance->LoadOnlineLevel(length, width, chars, words);
}

}  // namespace quabon
