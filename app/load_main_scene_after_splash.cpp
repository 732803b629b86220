#include "app/load_main_scene_after_splash.h"

#include "app/audio_manager_script.h"
#include "app/game_manager_script.h"
#include "app/game_platform.h"
#include "app/local_storage_manager.h"
#include "app/profile_keys.h"
#include "app/ui_loading.h"
#include "crossword/reward_popups_manager.h"
#include "engine/log.h"
#include "social/firebase_script.h"

namespace quabon {

void LoadMainSceneAfterSplash::RegisterOperations(engine::OperationTable& table) {
    ENGINE_OPERATION(table, ProfileTimedOut);
}

void LoadMainSceneAfterSplash::Awake() {
    FirebaseScript::OnProileInitilized.Remove(this, &LoadMainSceneAfterSplash::LoadGameAfterSplash);
    FirebaseScript::OnProileInitilized.Add(this, &LoadMainSceneAfterSplash::LoadGameAfterSplash);
}

void LoadMainSceneAfterSplash::Start() {
    // Start-up must never stay on this scene: when the cloud never settles the profile, go on with
    // the one on this device.
    StartRoutine([](LoadMainSceneAfterSplash* self) -> engine::Routine {
        co_await engine::WaitForNetworkSeconds(kProfileTimeoutSeconds);
        self->ProfileTimedOut();
    }(this));
}

void LoadMainSceneAfterSplash::OnDisable() {
    FirebaseScript::OnProileInitilized.Remove(this, &LoadMainSceneAfterSplash::LoadGameAfterSplash);
}

void LoadMainSceneAfterSplash::OnDestroy() {
    FirebaseScript::OnProileInitilized.Remove(this, &LoadMainSceneAfterSplash::LoadGameAfterSplash);
}

void LoadMainSceneAfterSplash::LoadGameAfterSplash(bool status) {
    if (opened_) return;
    StopAllRoutines();  // the cloud answered: no time-out any more
    // False: the sign-in failed and the connection-retry popup is the way on; its sign-in raises
    // the event again.
    if (status) OpenFirstScreen();
}

void LoadMainSceneAfterSplash::ProfileTimedOut() {
    if (opened_) return;
    auto firebase = FirebaseScript::Instance;
    if (firebase && firebase->RetryPopupShown()) return;  // the player has a way on
    if (!LocalStorageManager::HasKey(keys::Current_Level) && firebase) {
        // A new player can only start signed in: offer the retry rather than wait silently.
        engine::Log::warning("the profile was not settled in time; offering the connection retry");
        firebase->ShowConnectionRetry();
        return;
    }
    engine::Log::warning("the profile was not settled in time; going on with the profile on this device");
    GoOnWithLocalProfile();
}

void LoadMainSceneAfterSplash::GoOnWithLocalProfile() {
    auto game = GameManagerScript::Instance;
    if (!game) return;
    // The retry popup lives on the game manager's object; it must not cover the first screen.
    if (FirebaseScript::Instance) FirebaseScript::Instance->PlayWithoutCloudThisRun();
    if (LocalStorageManager::HasKey(keys::Current_Level)) {
        game->GetLocalData();
    } else {
        // Nothing saved on this device yet: a new player, as the cloud would have made.
        game->GetDataFromCloud(PlayerData{});
    }
    OpenFirstScreen();
}

void LoadMainSceneAfterSplash::OpenFirstScreen() {
    auto game = GameManagerScript::Instance;
    if (!game) return;
    opened_ = true;
    if (game->Current_Level > 5) {
        if (AudioManagerScript::Instance) AudioManagerScript::Instance->PlayBackgroundMusic("Main");
        if (game->Loader) game->Loader->LoadMainScene();
        return;
    }
    Reward_Popups_Manager::Popup_Index = 2;
    game->LoadLevel(game->Current_Level, GameMode::Career, nullptr);
}

}  // namespace quabon
